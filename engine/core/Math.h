#pragma once
#include <cmath>

namespace engine
{

/// A 2D vector in world units (or screen pixels where a function says so).
struct Vec2
{
    float x = 0.0f;
    float y = 0.0f;

    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    bool operator==(const Vec2&) const = default;
    float LengthSquared() const { return x * x + y * y; }
    float Length() const { return std::sqrt(LengthSquared()); }
    /// Unit vector in the same direction; a zero vector stays zero.
    Vec2 Normalized() const
    {
        float l = Length();
        return l > 0.0f ? Vec2{x / l, y / l} : Vec2{};
    }
};

/// A 3D point; the game uses z only for draw depth and keeps it at 0.
struct Vec3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    bool operator==(const Vec3&) const = default;
    Vec2 XY() const { return {x, y}; }
};

/// An RGBA colour with components 0..1.
struct Color
{
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    bool operator==(const Color&) const = default;
};

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

} // namespace engine
