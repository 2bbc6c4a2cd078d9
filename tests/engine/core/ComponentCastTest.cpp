/*
 * Compares engine::ComponentCast with dynamic_cast over pairings of sample objects and target
 * types, a null component among them. The samples cover a longer base chain, an unrelated
 * component and an object whose component part is not its first base. Each pairing is asked twice
 * in a row, so a wrong remembered answer shows on the second ask.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentCast.h"
#include <gtest/gtest.h>

namespace
{
struct Base : engine::Behaviour
{
};
struct Derived : Base
{
};
struct Other : engine::Component
{
};
/// A second base before Component, so that the component is not at the object's start.
struct Padding
{
    virtual ~Padding() = default;
    int filler = 0;
};
struct Offset : Padding, Base
{
};

/// Asks twice: the remembered answer must be the cast's.
template <class T> void ExpectAsTheCast(engine::Component* c, const char* what)
{
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(engine::ComponentCast<T>(c), dynamic_cast<T*>(c)) << what << " ask " << i;
}
} // namespace

TEST(ComponentCastTest, GivesWhatTheCastGivesForEveryKindOfType)
{
    Derived derived;
    Other other;
    Offset offset;
    Base base;
    struct Case
    {
        const char* what;
        engine::Component* component;
    };
    const Case cases[] = {{"derived", &derived}, {"other", &other}, {"offset", &offset}, {"base", &base}, {"none", nullptr}};
    for (const Case& c : cases)
    {
        ExpectAsTheCast<Base>(c.component, c.what);
        ExpectAsTheCast<Derived>(c.component, c.what);
        ExpectAsTheCast<Other>(c.component, c.what);
        ExpectAsTheCast<engine::Behaviour>(c.component, c.what);
    }
    // Offset has Padding as its first base, so its Base part lies at another address; an answer
    // computed for a plain Base must not be reused here.
    EXPECT_EQ(engine::ComponentCast<Base>(&offset), static_cast<Base*>(&offset)) << "the Base inside, not the object's start";
}
