#pragma once
#include <string>

namespace app
{

/// `topple content check`: every shipped content file against every check. Exit status 0 when
/// all pass, 1 with one line per problem otherwise.
int RunContentCheck(const std::string& contentDir);

} // namespace app
