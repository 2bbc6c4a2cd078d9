#include "engine/audio/AudioClip.h"
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace engine
{

std::string FindClipFile(const std::string& directory, const std::string& name)
{
    if (name.empty())
        return "";
    for (const char* ext : {".wav", ".ogg"})
    {
        std::filesystem::path p = std::filesystem::path(directory) / (name + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec))
            return p.string();
    }
    return "";
}

static uint32_t ReadU32(const unsigned char* b)
{
    return b[0] | (b[1] << 8) | (b[2] << 16) | (uint32_t(b[3]) << 24);
}

float WavSeconds(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::string(riff, riff + 4) != "RIFF" ||
        std::string(riff + 8, riff + 12) != "WAVE")
        return 0.0f;
    uint32_t bytesPerSecond = 0;
    unsigned char head[8];
    // Walk the chunks: "fmt " gives the byte rate, "data" the length.
    while (in.read(reinterpret_cast<char*>(head), 8))
    {
        std::string id(head, head + 4);
        uint32_t size = ReadU32(head + 4);
        if (id == "fmt " && size >= 16)
        {
            unsigned char fmt[16];
            if (!in.read(reinterpret_cast<char*>(fmt), 16))
                return 0.0f;
            bytesPerSecond = ReadU32(fmt + 8);
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        }
        else if (id == "data")
            return bytesPerSecond ? static_cast<float>(double(size) / bytesPerSecond) : 0.0f;
        else
            in.seekg(size + (size & 1), std::ios::cur);
    }
    return 0.0f;
}

void FieldTraits<ClipRef>::Load(const nlohmann::json& j, ClipRef& out, BindContext& ctx)
{
    if (j.is_null())
    {
        out = {};
        return;
    }
    if (!j.is_string())
        return ctx.Error("expected a clip name or null");
    std::string name = j.get<std::string>();
    if (!ctx.AssetExists("clip", name))
        return ctx.Error("no audio clip named '" + name + "'");
    out.name = name;
}

} // namespace engine
