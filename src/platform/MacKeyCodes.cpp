#include "platform/MacKeyCodes.hpp"

namespace stackyard::MacKeyCodes {

namespace {

struct Pair {
    std::uint32_t mac;
    std::uint32_t evdev;
};

// macOS virtual key code → Linux evdev code (linux/input-event-codes.h). The modifier keys
// follow the app's modifier mapping rather than their position: Command is Ctrl, Option is
// Alt and Control is Super, so a stored Command key means the key a person here presses for it.
// clang-format off
constexpr Pair kPairs[] = {
    {0x00, 30},  {0x01, 31},  {0x02, 32},  {0x03, 33},  {0x04, 35},  {0x05, 34},   // A S D F H G
    {0x06, 44},  {0x07, 45},  {0x08, 46},  {0x09, 47},  {0x0A, 86},  {0x0B, 48},   // Z X C V § B
    {0x0C, 16},  {0x0D, 17},  {0x0E, 18},  {0x0F, 19},  {0x10, 21},  {0x11, 20},   // Q W E R Y T
    {0x12, 2},   {0x13, 3},   {0x14, 4},   {0x15, 5},   {0x16, 7},   {0x17, 6},    // 1 2 3 4 6 5
    {0x18, 13},  {0x19, 10},  {0x1A, 8},   {0x1B, 12},  {0x1C, 9},   {0x1D, 11},   // = 9 7 - 8 0
    {0x1E, 27},  {0x1F, 24},  {0x20, 22},  {0x21, 26},  {0x22, 23},  {0x23, 25},   // ] O U [ I P
    {0x24, 28},  {0x25, 38},  {0x26, 36},  {0x27, 40},  {0x28, 37},  {0x29, 39},   // Return L J ' K ;
    {0x2A, 43},  {0x2B, 51},  {0x2C, 53},  {0x2D, 49},  {0x2E, 50},  {0x2F, 52},   // \ , / N M .
    {0x30, 15},  {0x31, 57},  {0x32, 41},  {0x33, 14},  {0x35, 1},                 // Tab Space ` Delete Escape
    {0x36, 97},  {0x37, 29},  {0x38, 42},  {0x39, 58},  {0x3A, 56},  {0x3B, 125},  // Command(R) Command Shift Caps Option Control
    {0x3C, 54},  {0x3D, 100}, {0x3E, 126}, {0x3F, 464},                            // Shift(R) Option(R) Control(R) Fn
    {0x40, 187}, {0x41, 83},  {0x43, 55},  {0x45, 78},  {0x47, 69},  {0x48, 115},  // F17 KP. KP* KP+ Clear VolUp
    {0x49, 114}, {0x4A, 113}, {0x4B, 98},  {0x4C, 96},  {0x4E, 74},  {0x4F, 188},  // VolDown Mute KP/ KPEnter KP- F18
    {0x50, 189}, {0x51, 117}, {0x52, 82},  {0x53, 79},  {0x54, 80},  {0x55, 81},   // F19 KP= KP0 KP1 KP2 KP3
    {0x56, 75},  {0x57, 76},  {0x58, 77},  {0x59, 71},  {0x5A, 190}, {0x5B, 72},   // KP4 KP5 KP6 KP7 F20 KP8
    {0x5C, 73},  {0x5D, 124}, {0x5E, 89},  {0x5F, 121}, {0x60, 63},  {0x61, 64},   // KP9 Yen Ro KP, F5 F6
    {0x62, 65},  {0x63, 61},  {0x64, 66},  {0x65, 67},  {0x66, 123}, {0x67, 87},   // F7 F3 F8 F9 Eisu F11
    {0x68, 122}, {0x69, 183}, {0x6A, 186}, {0x6B, 184}, {0x6D, 68},  {0x6E, 127},  // Kana F13 F16 F14 F10 Menu
    {0x6F, 88},  {0x71, 185}, {0x72, 110}, {0x73, 102}, {0x74, 104}, {0x75, 111},  // F12 F15 Help/Insert Home PgUp Fwd-Delete
    {0x76, 62},  {0x77, 107}, {0x78, 60},  {0x79, 109}, {0x7A, 59},  {0x7B, 105},  // F4 End F2 PgDown F1 Left
    {0x7C, 106}, {0x7D, 108}, {0x7E, 103},                                         // Right Down Up
};
// clang-format on

constexpr std::uint32_t kEvdevOffset = 8;

}  // namespace

std::optional<std::uint32_t> xKeyCode(std::uint32_t macKeyCode) {
    for (const Pair& pair : kPairs) {
        if (pair.mac == macKeyCode) return pair.evdev + kEvdevOffset;
    }
    return std::nullopt;
}

std::optional<std::uint32_t> macKeyCode(std::uint32_t xKeyCode) {
    if (xKeyCode < kEvdevOffset) return std::nullopt;
    for (const Pair& pair : kPairs) {
        if (pair.evdev + kEvdevOffset == xKeyCode) return pair.mac;
    }
    return std::nullopt;
}

}  // namespace stackyard::MacKeyCodes
