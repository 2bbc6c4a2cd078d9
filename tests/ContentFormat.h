#pragma once
// Content written by tests says the format's version first, as every shipped file does.
#include <string>

namespace content_format
{

/// `text` with "format": 1 as the first key of its top object, unless it says a format already or
/// is not an object; a test of the version itself writes its files as they are.
inline std::string Formatted(const std::string& text)
{
    size_t open = text.find_first_not_of(" \t\r\n");
    if (open == std::string::npos || text[open] != '{' || text.find("\"format\"") != std::string::npos)
        return text;
    size_t next = text.find_first_not_of(" \t\r\n", open + 1);
    bool empty = next != std::string::npos && text[next] == '}';
    return text.substr(0, open + 1) + "\"format\": 1" + (empty ? "" : ", ") + text.substr(open + 1);
}

} // namespace content_format
