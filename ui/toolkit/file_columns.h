#pragma once
// The size, type and date columns of Qt's own file dialog in the program's
// language. Qt's file model writes them in the system's locale ("884 bytes",
// "Folder", English dates under a C locale) whatever QLocale::setDefault says.

#include <QDateTime>
#include <QIdentityProxyModel>

namespace ui {

// For QFileDialog::setProxyModel: sizes in 字节 and KB/MB/GB, folders as
// 文件夹, files as "<suffix> 文件", dates as dateTimeText gives them.
// Sorting stays the file model's own.
class FileColumns : public QIdentityProxyModel {
    Q_OBJECT

public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // A file's size as the size column shows it: "884 字节", "2.0 KB".
    static QString sizeText(qint64 bytes);
};

// A date and time as every window of the program shows it, in local time:
// "2026-12-13 03:17:28".
QString dateTimeText(const QDateTime& when);

}  // namespace ui
