/*
 * Models what a power cut may leave of a folder tree, working only from the calls it is told
 * about. startFrom takes the tree as fully on disk; after that, the hooks record each successful
 * call. File contents live in inodes_, each with a latest and a durable copy. Name changes become
 * Operations that are applied to latest_ at once and stay pending until a sync of their folder, or
 * a write-through rename, marks them durable; the leading durable run is then folded into base_.
 * forEachState replays base_ with every subset of the pending operations, latest and floor give
 * the two extremes, and fingerprint lets a caller skip disks that leave the same states.
 */
#include "power_cut_model.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>
#include <string_view>

#include "support/file_bytes.h"

namespace powercut {
namespace {

// Everything before the last '/', or an empty string when there is none: "/a/b/c.dat" gives
// "/a/b", "c.dat" gives "".
QString parentOf(const QString& path)
{
    return path.left(std::max<qsizetype>(path.lastIndexOf(QLatin1Char('/')), 0));
}

// More pending operations than this would mean a folder the program never
// syncs: 2^n states are too many to list, and the check says so instead.
constexpr int mostPending = 14;

// Hashes the bytes through a string_view, so equal contents give equal hashes without a copy.
std::size_t hashOf(const Bytes& bytes)
{
    return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// XOR, then multiply by a fixed odd constant; order counts, so mixed(mixed(h, a), b) and
// mixed(mixed(h, b), a) generally differ.
std::size_t mixed(std::size_t hash, std::size_t more)
{
    return (hash ^ more) * 1099511628211u;
}

}  // namespace

// "\\?\UNC\server\share" becomes "\\server\share" and "\\?\C:\x" becomes "C:\x"; then separators
// turn to '/' and cleanPath drops "." and ".." parts, so every hook keys one file by one string.
QString Disk::normalised(const QString& path)
{
    QString plain = path;
    if (plain.startsWith(QStringLiteral("\\\\?\\UNC\\")))
        plain.replace(0, 8, QStringLiteral("\\\\"));
    else if (plain.startsWith(QStringLiteral("\\\\?\\")))
        plain.remove(0, 4);
    return QDir::cleanPath(QDir::fromNativeSeparators(plain));
}

namespace {

// Calls `each` with every file and folder under `root`.
void walk(const QString& root, const std::function<void(const QString&, bool)>& each)
{
    // Hidden and System keep dot-files and system files in the tree; NoDotAndDotDot keeps "." and
    // ".." out.
    QDirIterator entries(root, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        // Normalised so the walk's paths match the ones the hooks record later.
        const QString path = Disk::normalised(entries.next());
        each(path, entries.fileInfo().isDir());
    }
}

}  // namespace

// Only files enter the State; a folder, even an empty one, leaves no entry.
State readTree(const QString& root)
{
    State files;
    walk(root, [&](const QString& path, bool folder) {
        if (!folder)
            files[path] = testsupport::readBytes(path);
    });
    return files;
}

// The reset drops the handles, inodes and operations of any earlier run. The root itself is added
// as a folder, so that files made directly in it pass apply's parent check.
void Disk::startFrom(const QString& root)
{
    *this = Disk{};
    active_ = true;
    base_.folders.insert(normalised(root));
    walk(root, [&](const QString& path, bool folder) {
        if (folder) {
            base_.folders.insert(path);
            return;
        }
        const Bytes bytes = testsupport::readBytes(path);
        // A new inode whose latest and durable copies start equal, since the tree is taken as
        // already on disk.
        base_.files[path] = static_cast<int>(inodes_.size());
        inodes_.push_back({bytes, bytes, hashOf(bytes)});
    });
    latest_ = base_;
}

// Replays one name operation. It returns false and leaves names untouched when a create or
// makeFolder hits a taken name or a missing folder, a rename or link has no source or no target
// folder, a link hits a taken name, an exchange lacks either side, or a remove finds no file. This
// refusal is how an operation that needs a lost one is lost too in forEachState.
bool Disk::apply(Names& names, const Operation& operation)
{
    const QString& path = operation.path;
    const bool taken = names.files.count(path) || names.folders.count(path);
    switch (operation.kind) {
    case Operation::Kind::create:
        if (taken || !names.folders.count(parentOf(path)))
            return false;
        names.files[path] = operation.inode;
        return true;
    case Operation::Kind::makeFolder:
        if (taken || !names.folders.count(parentOf(path)))
            return false;
        names.folders.insert(path);
        return true;
    case Operation::Kind::link:
    case Operation::Kind::rename: {
        const auto source = names.files.find(operation.from);
        // A link keeps the source name and refuses a taken target; a rename drops the source and
        // overwrites any file already at the target.
        const bool link = operation.kind == Operation::Kind::link;
        if (source == names.files.end() || !names.folders.count(parentOf(path)) || (link && taken))
            return false;
        const int inode = source->second;
        if (!link)
            names.files.erase(source);
        names.files[path] = inode;
        return true;
    }
    case Operation::Kind::exchange: {
        const auto one = names.files.find(operation.from);
        const auto other = names.files.find(path);
        if (one == names.files.end() || other == names.files.end())
            return false;
        // Only the inodes swap, so each name shows the other's contents in one step.
        std::swap(one->second, other->second);
        return true;
    }
    case Operation::Kind::remove:
        return names.files.erase(path) > 0;
    }
    return false;
}

void Disk::record(Operation operation)
{
    // Calls made before startFrom or after stop are ignored.
    if (!active_)
        return;
    // Whether or not apply succeeds, the operation is queued as not durable.
    apply(latest_, operation);
    operations_.push_back(std::move(operation));
    changed_ = true;
}

void Disk::opened(std::intptr_t handle, const QString& path, bool mayCreate, bool truncates)
{
    if (!active_)
        return;
    const QString name = normalised(path);
    // A folder handle keeps inode -1 and the folder's name, so a later sync of it makes that
    // folder's entries durable.
    if (latest_.folders.count(name)) {
        handles_[handle] = {-1, name, 0};
        return;
    }
    auto file = latest_.files.find(name);
    if (file == latest_.files.end()) {
        // This handle is never stored, so its writes and syncs are ignored.
        if (!mayCreate)
            return;  // not a file this tree holds
        // A created file gets an empty inode and a create operation, pending until its folder is
        // synced.
        const int inode = static_cast<int>(inodes_.size());
        inodes_.push_back({});
        record({Operation::Kind::create, name, {}, inode});
        file = latest_.files.find(name);
    }
    // Truncation empties only latest; durable keeps the last synced contents until the next sync.
    if (truncates)
        inodes_[static_cast<std::size_t>(file->second)].latest.clear();
    handles_[handle] = {file->second, {}, 0};
}

void Disk::wrote(std::intptr_t handle, const void* data, std::size_t size)
{
    const auto found = handles_.find(handle);
    if (!active_ || found == handles_.end() || found->second.inode < 0)
        return;
    // Writes at the handle's offset and grows the buffer past its end: 4 bytes at offset 10 into 6
    // bytes resize it to 14, with bytes 6 to 9 zero.
    Bytes& latest = inodes_[static_cast<std::size_t>(found->second.inode)].latest;
    std::size_t& next = found->second.next;
    latest.resize(std::max(latest.size(), next + size));
    std::copy_n(static_cast<const std::uint8_t*>(data), size, latest.begin() + static_cast<std::ptrdiff_t>(next));
    next += size;
}

void Disk::synced(std::intptr_t handle)
{
    const auto found = handles_.find(handle);
    if (!active_ || found == handles_.end())
        return;
    if (found->second.inode >= 0) {
        Inode& inode = inodes_[static_cast<std::size_t>(found->second.inode)];
        // changed_ is set only when the durable contents really differ, so a repeated sync reports
        // nothing new.
        changed_ = changed_ || inode.durable != inode.latest;
        inode.durable = inode.latest;
        inode.durableHash = hashOf(inode.durable);
    } else {
        makeDurableIn(found->second.folder);
    }
}

// Unsynced contents stay in latest only; closing does not put them on disk.
void Disk::closed(std::intptr_t handle)
{
    handles_.erase(handle);
}

void Disk::renamed(const QString& from, const QString& to, bool onDiskAtOnce)
{
    record({Operation::Kind::rename, normalised(to), normalised(from), -1});
    // Marks every recorded operation durable, not only this rename, as every entry operation
    // before a write-through move is on disk too.
    if (onDiskAtOnce)
        makeAllDurable();
}

void Disk::linked(const QString& from, const QString& to)
{
    record({Operation::Kind::link, normalised(to), normalised(from), -1});
}

void Disk::exchanged(const QString& one, const QString& other)
{
    record({Operation::Kind::exchange, normalised(other), normalised(one), -1});
}

void Disk::removed(const QString& path)
{
    record({Operation::Kind::remove, normalised(path), {}, -1});
}

void Disk::madeFolder(const QString& path)
{
    record({Operation::Kind::makeFolder, normalised(path), {}, -1});
}

void Disk::makeDurableIn(const QString& folder)
{
    for (Operation& operation : operations_) {
        // A rename, link or exchange also needs its source in this folder, so a move across
        // folders is made durable by neither folder's sync alone.
        const bool inFolder =
            parentOf(operation.path) == folder && (operation.from.isEmpty() || parentOf(operation.from) == folder);
        changed_ = changed_ || (inFolder && !operation.durable);
        operation.durable = operation.durable || inFolder;
    }
    foldDurablePrefix();
}

void Disk::makeAllDurable()
{
    for (Operation& operation : operations_)
        operation.durable = true;
    foldDurablePrefix();
}

// Only the leading durable run moves into base_: a durable operation after a pending one stays
// queued, in order, so forEachState replays it against each subset.
void Disk::foldDurablePrefix()
{
    auto first = operations_.begin();
    for (; first != operations_.end() && first->durable; ++first)
        apply(base_, *first);
    operations_.erase(operations_.begin(), first);
}

bool Disk::takeChanged()
{
    const bool changed = changed_;
    changed_ = false;
    // While inactive the flag is still cleared, but false is returned.
    return active_ && changed;
}

int Disk::pendingOperations() const
{
    return static_cast<int>(std::count_if(operations_.begin(), operations_.end(),
                                          [](const Operation& operation) { return !operation.durable; }));
}

// Uses durable hashes only, since a power cut cannot leave latest contents that were never synced.
std::size_t Disk::fingerprint() const
{
    std::size_t hash = 0;
    for (const auto& [path, inode] : base_.files)
        hash = mixed(mixed(hash, qHash(path)), inodes_[static_cast<std::size_t>(inode)].durableHash);
    for (const QString& folder : base_.folders)
        hash = mixed(hash, qHash(folder));
    for (const Operation& operation : operations_) {
        hash = mixed(mixed(mixed(hash, static_cast<std::size_t>(operation.kind)), qHash(operation.path)),
                     qHash(operation.from));
        hash = mixed(hash, operation.durable);
        // For an operation that names an inode, that inode's durable contents count too.
        if (operation.inode >= 0)
            hash = mixed(hash, inodes_[static_cast<std::size_t>(operation.inode)].durableHash);
    }
    return hash;
}

State Disk::contents(const Names& names, bool durable) const
{
    State state;
    for (const auto& [path, inode] : names.files) {
        const Inode& file = inodes_[static_cast<std::size_t>(inode)];
        state[path] = durable ? file.durable : file.latest;
    }
    return state;
}

bool Disk::forEachState(const std::function<bool(const QString&)>& wanted,
                        const std::function<void(const std::vector<File>&)>& check) const
{
    std::vector<std::size_t> pending;
    for (std::size_t i = 0; i < operations_.size(); ++i)
        if (!operations_[i].durable)
            pending.push_back(i);
    if (pending.size() > mostPending)
        return false;
    std::vector<File> files;
    // Each value of kept, from 0 to 2^n − 1, selects which of the n pending operations survive,
    // while durable ones always run, all in recorded order. With 3 pending operations, kept = 5
    // (binary 101) keeps the first and third.
    for (std::uint32_t kept = 0; kept < (1u << pending.size()); ++kept) {
        Names names = base_;
        std::size_t next = 0;
        for (std::size_t i = 0; i < operations_.size(); ++i) {
            bool keep = true;
            if (next < pending.size() && pending[next] == i)
                keep = (kept >> next++) & 1u;
            if (keep)
                apply(names, operations_[i]);
        }
        // Reused for each state; the File pointers point into inodes_ and are meant for the check
        // call only.
        files.clear();
        for (const auto& [path, inode] : names.files) {
            if (!wanted(path))
                continue;
            const Inode& file = inodes_[static_cast<std::size_t>(inode)];
            files.push_back({path, &file.durable, file.durableHash});
        }
        check(files);
    }
    return true;
}

State Disk::latest() const
{
    return contents(latest_, false);
}

// Applies only durable operations and reads durable contents: the state of kept = 0, with every
// pending operation lost.
State Disk::floor() const
{
    Names names = base_;
    for (const Operation& operation : operations_)
        if (operation.durable)
            apply(names, operation);
    return contents(names, true);
}

}  // namespace powercut
