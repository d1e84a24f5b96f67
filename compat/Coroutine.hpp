#pragma once

// The standard's coroutine support, under its standard names, also where the C++ library
// still ships it only as <experimental/coroutine> (the libc++ of Debian's Emscripten, for the
// browser build).

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
