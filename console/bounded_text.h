// Bounded text: a string of single-byte code page 437 characters with a fixed
// maximum length. Assigning a longer value keeps its first characters up to
// the maximum. The characters live inline, so a text never touches the heap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace globika::console {

template <std::size_t N>
struct BoundedText {
    static_assert(N > 0 && N <= 255, "a bounded text holds 1 to 255 characters");
    static constexpr std::size_t capacity = N;

    uint8_t length = 0;
    char chars[N] = {};

    constexpr BoundedText() = default;
    constexpr BoundedText(std::string_view s) { *this = s; }
    constexpr BoundedText(const char* s) { *this = std::string_view(s); }
    template <std::size_t M>
    constexpr BoundedText(const BoundedText<M>& other) {
        *this = std::string_view(other);
    }

    constexpr BoundedText& operator=(std::string_view s) {
        length = static_cast<uint8_t>(s.size() < N ? s.size() : N);
        for (std::size_t i = 0; i < length; ++i)
            chars[i] = s[i];
        return *this;
    }
    constexpr BoundedText& operator=(const char* s) { return *this = std::string_view(s); }
    template <std::size_t M>
    constexpr BoundedText& operator=(const BoundedText<M>& other) {
        return *this = std::string_view(other);
    }

    constexpr operator std::string_view() const { return std::string_view(chars, length); }
    constexpr std::string_view view() const { return std::string_view(chars, length); }
    constexpr bool empty() const { return length == 0; }
    constexpr std::size_t size() const { return length; }
    constexpr bool full() const { return length == N; }

    // Appends one character; a full text stays as it is.
    constexpr void push_back(char c) {
        if (length < N) chars[length++] = c;
    }
    constexpr void pop_back() {
        if (length > 0) --length;
    }
    constexpr char back() const { return chars[length - 1]; }
};

template <std::size_t N, std::size_t M>
constexpr bool operator==(const BoundedText<N>& a, const BoundedText<M>& b) {
    return a.view() == b.view();
}
template <std::size_t N>
constexpr bool operator==(const BoundedText<N>& a, std::string_view b) {
    return a.view() == b;
}

}  // namespace globika::console
