#pragma once
#include <string>

namespace app
{

/// `topple content check`: every shipped content file against every check. Exit status 0 when
/// all pass, 1 with one line per problem otherwise. Beside the rules every load keeps, it holds the
/// levels to the rule that no two share an arrangement (game/level/LevelArrangement.h).
int RunContentCheck(const std::string& contentDir);

} // namespace app
