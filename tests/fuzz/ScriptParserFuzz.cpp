// Any text given as a headless script (--script FILE) is parsed or refused with a message; it never
// crashes the parser, and every step it accepts is well formed.
#include "app/Script.h"
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto steps = app::ParseScript(text, "fuzz.txt", error);
    if (!steps && error.rfind("fuzz.txt:", 0) != 0)
        std::abort(); // a refusal always names the file and line
    if (steps)
    {
        long last = 0;
        for (const app::ScriptStep& s : *steps)
        {
            if (s.frame < 1 || s.frame < last)
                std::abort();
            last = s.frame;
        }
    }
    return 0;
}
