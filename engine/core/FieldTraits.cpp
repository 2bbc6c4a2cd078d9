/*
 * Turns JSON values from content into typed fields. Each loader checks the value's type and shape
 * before it converts, and on a mismatch records an error through ctx and leaves the field as it
 * was. The readers in field_json serve the list and reference templates in the header: when one
 * returns false there is nothing to go on with, and the template stops before it touches the field
 * or defers a lookup.
 */
#include "engine/core/FieldTraits.h"
#include <nlohmann/json.hpp>

namespace engine
{

void FieldTraits<int>::Load(const nlohmann::json& j, int& out, BindContext& ctx)
{
    // A number written as 3.0 is a float to the parser and is refused here, though the float
    // loader takes a plain 3.
    if (j.is_number_integer())
        out = j.get<int>();
    else
        ctx.Error("expected an integer");
}

void FieldTraits<float>::Load(const nlohmann::json& j, float& out, BindContext& ctx)
{
    if (j.is_number())
        out = j.get<float>();
    else
        ctx.Error("expected a number");
}

void FieldTraits<bool>::Load(const nlohmann::json& j, bool& out, BindContext& ctx)
{
    if (j.is_boolean())
        out = j.get<bool>();
    else
        ctx.Error("expected true or false");
}

void FieldTraits<std::string>::Load(const nlohmann::json& j, std::string& out, BindContext& ctx)
{
    if (j.is_string())
        out = j.get<std::string>();
    else
        ctx.Error("expected a string");
}

void FieldTraits<Vec2>::Load(const nlohmann::json& j, Vec2& out, BindContext& ctx)
{
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number())
        out = {j[0].get<float>(), j[1].get<float>()};
    else
        ctx.Error("expected [x, y]");
}

void FieldTraits<Vec3>::Load(const nlohmann::json& j, Vec3& out, BindContext& ctx)
{
    bool ok = j.is_array() && (j.size() == 2 || j.size() == 3);
    // The loop ends at the first element that isn't a number; for a non-array ok is false already,
    // so j isn't indexed.
    for (size_t i = 0; ok && i < j.size(); ++i)
        ok = j[i].is_number();
    if (!ok)
        return ctx.Error("expected [x, y] or [x, y, z]");
    out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
}

static int Hex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void FieldTraits<Color>::Load(const nlohmann::json& j, Color& out, BindContext& ctx)
{
    if (j.is_string())
    {
        std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#')
        {
            float v[4] = {1, 1, 1, 1};
            // Each round reads one pair of digits after the '#', so i / 2 is the component.
            // "#ff8000" gives 1, 128 / 255 (about 0.5) and 0, and alpha keeps its 1.
            for (size_t i = 0; i + 1 < s.size(); i += 2)
            {
                int hi = Hex(s[i + 1]), lo = Hex(s[i + 2]);
                if (hi < 0 || lo < 0)
                    return ctx.Error("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
                v[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            out = {v[0], v[1], v[2], v[3]};
            return;
        }
    }
    else if (j.is_array() && (j.size() == 3 || j.size() == 4))
    {
        float v[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i)
        {
            if (!j[i].is_number())
                return ctx.Error("expected colour components as numbers 0..1");
            v[i] = j[i].get<float>();
        }
        out = {v[0], v[1], v[2], v[3]};
        return;
    }
    // Also reached by a string of the wrong length or without '#', and by an array of another
    // length.
    ctx.Error("expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]");
}

namespace field_json
{

bool ReadPath(const nlohmann::json& j, std::string& path, BindContext& ctx)
{
    if (j.is_null())
        return false;
    if (!j.is_string())
        return ctx.Error("expected an object path or null"), false;
    path = j.get<std::string>();
    return true;
}

bool ReadArraySize(const nlohmann::json& j, size_t& size, BindContext& ctx)
{
    if (!j.is_array())
        return ctx.Error("expected an array"), false;
    size = j.size();
    return true;
}

const nlohmann::json& Element(const nlohmann::json& j, size_t i)
{
    // There is no bounds check: i must be below the size that ReadArraySize gave.
    return j[i];
}

bool IsObject(const nlohmann::json& j)
{
    return j.is_object();
}

bool ReadChildrenOf(const nlohmann::json& j, std::string& path, BindContext& ctx)
{
    auto parent = j.find("childrenOf");
    // The size test refuses an object with other keys beside childrenOf; find gives end() when the
    // key is absent.
    if (j.size() != 1 || parent == j.end() || !parent->is_string())
        return ctx.Error("expected an array of object paths or {\"childrenOf\": \"Path/To/Object\"}"), false;
    path = parent->get<std::string>();
    return true;
}

} // namespace field_json

} // namespace engine
