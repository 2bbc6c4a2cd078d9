#pragma once

namespace engine
{
class IPrefStore;
}

namespace game
{

/// Gives PlayerPrefManager's static operations the store they read and write, for as long as
/// this lives: whoever makes an engine for the game (the app, the solver, a test) holds one
/// beside it. Unbound, an operation ends the run with a line saying so.
class StoreBinding
{
public:
    explicit StoreBinding(engine::IPrefStore& store);
    ~StoreBinding();
    StoreBinding(const StoreBinding&) = delete;
    StoreBinding& operator=(const StoreBinding&) = delete;
    /// The store bound last and not yet let go.
    static engine::IPrefStore& Current();

private:
    engine::IPrefStore* m_previous;
};

} // namespace game
