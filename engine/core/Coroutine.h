#pragma once
// The coroutine names the routines need, from <coroutine> where the standard library has it and
// from <experimental/coroutine> where it only has the older header (emscripten's libc++).
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::co
{
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace engine::co
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
// clang warns at every co_await that the experimental names are going away; there they are all
// the library has.
#if defined(__clang__)
#if __has_warning("-Wdeprecated-experimental-coroutine")
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif
#endif
namespace engine::co
{
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace engine::co
#else
#error "Topple's routines need C++20 coroutines"
#endif
