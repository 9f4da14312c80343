// The keys the game and the engine read; Escape is the back key.
#pragma once

namespace eng {

enum class Key : int {
    None = 0,
    Escape,
    Enter,
    Space,
    Backspace,
    Tab,
    LeftShift,
    Up,
    Down,
    Left,
    Right,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Count,
};

constexpr int KEY_COUNT = static_cast<int>(Key::Count);
constexpr Key BACK_KEY = Key::Escape;

}  // namespace eng
