#pragma once
// The byte layout of an input of the workflow fuzzer, shared with the seed
// maker: the save file first (as edit_script.h reads it), then steps of a
// player and of another program (the game) at work on that save.
//
//   step = kind byte (taken modulo the kind count), then its arguments
//
// The answers byte gives every question of its step an answer: bits 0-1 the
// newer file's (把我的修改放到新存档上, 覆盖, 重新读取, 取消), bit 2 the gone
// save's (重新写入 when set), bits 3-4 the restore's, bits 5-6 the unsaved
// edits' (保存, 不保存, 取消), bit 7 whether a file that is no save is taken.
// A game action is a kind byte (written in place, written by a rename of
// its own, cut short, deleted), a position (i16) and a byte value.

#include <cstdint>

#include "edit_script.h"

namespace workflowscript {

enum class Step : std::uint8_t {
    edit,              // character, box (modulo the number boxes), value byte: typed and left
    undo,              // the last edit undone
    save,              // answers
    gameWrites,        // game action, between the player's steps
    gameWritesDuring,  // system call (counted from the next step's start), game action: during the next step
    restore,           // which version (a history copy, the .bak, the original), answers
    reopen,            // answers: the unsaved-edits question, then the save read again
};
inline constexpr int stepCount = 7;

enum class GameAction : std::uint8_t { inPlace, byRename, cutShort, deletes };
inline constexpr int gameActionCount = 4;

class Writer {
public:
    explicit Writer(const std::vector<std::uint8_t>& file)
        : out_(file)
    {
    }

    Writer& edit(int character, int box, int value) { return step(Step::edit).put(character).put(box).put(value); }
    Writer& undo() { return step(Step::undo); }
    Writer& save(int answers) { return step(Step::save).put(answers); }
    Writer& gameWrites(GameAction action, int position, int value)
    {
        return step(Step::gameWrites).game(action, position, value);
    }
    Writer& gameWritesDuring(int call, GameAction action, int position, int value)
    {
        return step(Step::gameWritesDuring).put(call).game(action, position, value);
    }
    Writer& restore(int which, int answers) { return step(Step::restore).put(which).put(answers); }
    Writer& reopen(int answers) { return step(Step::reopen).put(answers); }

    const std::vector<std::uint8_t>& bytes() const { return out_.bytes(); }

private:
    Writer& step(Step s) { return put(static_cast<int>(s)); }
    Writer& game(GameAction action, int position, int value)
    {
        put(static_cast<int>(action));
        out_.put16(position);
        return put(value);
    }
    Writer& put(int b)
    {
        out_.put(b);
        return *this;
    }

    fuzzscript::Writer out_;
};

}  // namespace workflowscript
