#pragma once
// The byte layout a fuzz input is read with, shared by the fuzzer and the seed
// maker: a save file first, then a script of the player's actions, each one
// operation of the save document as the window calls it.
//
//   input   = u16 file length (little-endian), file bytes, then commands
//   command = op byte (taken modulo the op count), then its arguments
//
// A command cut short by the end of the input is dropped.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace fuzzscript {

enum class Op : std::uint8_t {
    number,  // character, box (modulo the number of boxes, in save::numberLimits order), text typed
    field,   // character, field (modulo the number of fields, in save::fieldPlaces order), one i16 per byte:
             // a list's choice (the value), a toggle (bit or button from the first, on from the second)
             // or a number box (the value typed)
    money,   // text typed
    stage,   // selection (i16)
    merge,   // Save
    leave,   // the box being typed in is left (Enter, Tab, a click)
    undo,
    redo,
    command,          // character, command (modulo the number of commands), for all when odd
    revertCharacter,  // character
    revertAll,
    reload,  // the file loaded again
    rebase,  // another program writes one byte (position i16, value), the edits go on top of its file
};
inline constexpr int opCount = 13;
inline constexpr std::size_t maxTextLength = 24;  // a text is a length byte (modulo 25), then its bytes

// Reads an input from the front; every read fails once the bytes run out.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes)
        : bytes_(bytes)
    {
    }

    bool atEnd() const { return pos_ >= bytes_.size(); }

    bool byte(std::uint8_t& out)
    {
        if (atEnd())
            return false;
        out = bytes_[pos_++];
        return true;
    }

    bool i16(int& out)
    {
        std::uint8_t lo = 0, hi = 0;
        if (!byte(lo) || !byte(hi))
            return false;
        out = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | hi << 8));
        return true;
    }

    bool bytes(std::size_t count, std::vector<std::uint8_t>& out)
    {
        if (bytes_.size() - pos_ < count)
            return false;
        out.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_),
                   bytes_.begin() + static_cast<std::ptrdiff_t>(pos_ + count));
        pos_ += count;
        return true;
    }

    bool text(std::string& out)
    {
        std::uint8_t length = 0;
        std::vector<std::uint8_t> raw;
        if (!byte(length) || !bytes(length % (maxTextLength + 1), raw))
            return false;
        out.assign(raw.begin(), raw.end());
        return true;
    }

    // The file part: the length prefix says how much, the input's end may cut it.
    std::vector<std::uint8_t> file()
    {
        int length = 0;
        if (!i16(length)) {
            std::vector<std::uint8_t> rest(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_), bytes_.end());
            pos_ = bytes_.size();
            return rest;
        }
        const std::size_t wanted = static_cast<std::uint16_t>(length);
        std::vector<std::uint8_t> out;
        bytes(std::min(wanted, bytes_.size() - pos_), out);
        return out;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

// Builds inputs for the seed corpus.
class Writer {
public:
    explicit Writer(const std::vector<std::uint8_t>& file)
    {
        put16(static_cast<int>(file.size()));
        out_.insert(out_.end(), file.begin(), file.end());
    }

    Writer& number(int character, int box, const std::string& text)
    {
        return op(Op::number, character).put(box).text(text);
    }
    // An edit as a list or toggle makes it: one value per byte of the field.
    Writer& field(int character, int fieldIndex, const std::vector<int>& values)
    {
        op(Op::field, character).put(fieldIndex);
        for (const int v : values)
            put16(v);
        return *this;
    }
    Writer& money(const std::string& text) { return put(static_cast<int>(Op::money)).text(text); }
    Writer& stage(int selection) { return put(static_cast<int>(Op::stage)).put16(selection); }
    Writer& merge() { return put(static_cast<int>(Op::merge)); }
    Writer& leave() { return put(static_cast<int>(Op::leave)); }
    Writer& undo() { return put(static_cast<int>(Op::undo)); }
    Writer& redo() { return put(static_cast<int>(Op::redo)); }
    Writer& command(int character, int command, bool onAll)
    {
        return op(Op::command, character).put(2 * command + (onAll ? 1 : 0));
    }
    Writer& revertCharacter(int character) { return op(Op::revertCharacter, character); }
    Writer& revertAll() { return put(static_cast<int>(Op::revertAll)); }
    Writer& reload() { return put(static_cast<int>(Op::reload)); }

    const std::vector<std::uint8_t>& bytes() const { return out_; }

    // Raw bytes, for scripts of other shapes built on the same file part.
    Writer& put(int b)
    {
        out_.push_back(static_cast<std::uint8_t>(b & 0xFF));
        return *this;
    }
    Writer& put16(int v) { return put(v).put(v >> 8); }

private:
    Writer& op(Op o, int character) { return put(static_cast<int>(o)).put(character); }
    Writer& text(const std::string& t)
    {
        put(static_cast<int>(t.size()));
        out_.insert(out_.end(), t.begin(), t.end());
        return *this;
    }

    std::vector<std::uint8_t> out_;
};

}  // namespace fuzzscript
