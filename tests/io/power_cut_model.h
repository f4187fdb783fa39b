#pragma once
// What a power cut may leave of a folder, worked out from the system calls
// the program made in it (recorded as they succeed), without touching the
// disk again.
//
// The model, the same the editor's file layer is written against:
// - A file's contents reach the disk only through fsync() (Windows:
//   FlushFileBuffers()). After a power cut a file holds the contents of its
//   last sync, or nothing if it was never synced; writes since are lost.
// - A folder's entries (a file created, renamed, linked or removed in it, a
//   folder made in it) reach the disk only through an fsync() of that folder.
//   Until then each of those operations may be lost on its own: a power cut
//   leaves any subset of them, applied in the order they were made. An
//   operation that needs one that was lost is lost too (a rename or link of
//   a file whose creation was lost, anything in a folder whose making was
//   lost).
// - Windows has no sync of a folder: MoveFileEx() with MOVEFILE_WRITE_THROUGH
//   returns once the move is on disk, and as NTFS logs its entry operations
//   in order, every entry operation made before it is on disk too. A move
//   without that flag, a created file, a deleted one, a made folder may each
//   be lost until then.
// - A power cut never tears a rename: the name holds the old file or the new
//   one. Nothing here models a disk that lies about its syncs.

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace powercut {

using Bytes = std::vector<std::uint8_t>;

// The files of a folder tree after a power cut, by path.
using State = std::map<QString, Bytes>;

// The files under `root` as they are on disk now.
State readTree(const QString& root);

class Disk {
public:
    // Starts from the tree under `root` as it is now, all of it on disk.
    void startFrom(const QString& root);
    void stop() { active_ = false; }
    bool active() const { return active_; }

    // The calls, as they succeeded. Paths in any form the system takes.
    void opened(std::intptr_t handle, const QString& path, bool mayCreate, bool truncates);
    void wrote(std::intptr_t handle, const void* data, std::size_t size);
    void synced(std::intptr_t handle);  // a file's contents, or a folder's entries
    void closed(std::intptr_t handle);
    void renamed(const QString& from, const QString& to, bool onDiskAtOnce = false);
    void linked(const QString& from, const QString& to);
    void exchanged(const QString& one, const QString& other);  // two names swap their files at once
    void removed(const QString& path);
    void madeFolder(const QString& path);

    // Whether what a power cut may leave changed since the last call of this.
    bool takeChanged();
    // A file of such a state, as the state is listed: its contents are the
    // model's, not a copy.
    struct File {
        QString path;
        const Bytes* contents;
        std::size_t hash;  // of the contents
    };
    // Calls `check` with every state a power cut may leave now, each as the
    // files for which `wanted` says true; false, with none, when there are
    // too many to list.
    bool forEachState(const std::function<bool(const QString&)>& wanted,
                      const std::function<void(const std::vector<File>&)>& check) const;
    // What the program sees now, and what survives when every operation not
    // on disk is lost.
    State latest() const;
    State floor() const;
    int pendingOperations() const;
    // Equal for two disks that leave the same states (the same names, the
    // same operations, the same contents on disk): to check them once.
    std::size_t fingerprint() const;

    static QString normalised(const QString& path);

private:
    struct Inode {
        Bytes latest;
        Bytes durable;  // empty until synced
        std::size_t durableHash = 0;
    };
    struct Names {
        std::map<QString, int> files;  // path → inode
        std::set<QString> folders;
    };
    struct Operation {
        enum class Kind { create, rename, exchange, link, remove, makeFolder } kind;
        QString path;
        QString from;  // of a rename, an exchange or a link
        int inode = -1;
        bool durable = false;
    };
    struct Handle {
        int inode = -1;        // a file
        QString folder;        // or a folder
        std::size_t next = 0;  // where the next write goes
    };

    static bool apply(Names& names, const Operation& operation);
    void record(Operation operation);
    void makeDurableIn(const QString& folder);
    void makeAllDurable();
    void foldDurablePrefix();
    State contents(const Names& names, bool durable) const;

    bool active_ = false;
    bool changed_ = false;
    std::vector<Inode> inodes_;
    Names base_;    // every operation before the first not on disk applied
    Names latest_;  // every operation applied
    std::vector<Operation> operations_;
    std::map<std::intptr_t, Handle> handles_;
};

}  // namespace powercut
