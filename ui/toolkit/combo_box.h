#pragma once

#include <QComboBox>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace ui {

// A drop-down list of entries, each carrying an integer value. Only a user
// choice runs the handler (also re-choosing the entry already shown); program
// selections run none. Its drop-down arrow is narrow, leaving the text room
// in narrow boxes (program_style.h; a program of another style gives each
// list the narrow arrow on its own).
class ComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit ComboBox(QWidget* parent = nullptr);

    void clearEntries();
    // Appends an entry; the selection stays as it was (none on a new list).
    void addEntry(const QString& text, int value);
    // Makes the list hold `entries`, in order, and selects none: as
    // clearEntries() and an addEntry() for each, but rows already there are
    // rewritten in place and an unchanged list is left alone, which spares
    // the model a row inserted and removed per entry.
    void setEntries(const QList<std::pair<QString, int>>& entries);

    // Replaces the text of entry `index`; its value and the selection stay.
    void setEntryText(int index, const QString& text);

    // The value stored with entry `index`, or -1 outside the list.
    int itemValue(int index) const;

    // Index of the chosen entry, -1 when none.
    int selection() const;

    // Program selection, clamped: past the end selects the last entry, below -1
    // (or on an empty list) selects nothing.
    void select(int index);

    void onUserChoice(std::function<void()> handler);

    // The open list is as wide as its longest entry, even when the closed box is narrower.
    void showPopup() override;

    // Draws every entry as columns in the box's own font: `columnsOf` cuts
    // an entry's text into its columns. The open list lines its entries up,
    // each column as wide as its widest piece; the closed box shows the
    // chosen entry's pieces one Chinese character apart. The entries' texts
    // and values stay as they are.
    void showAsColumns(std::function<QStringList(const QString&)> columnsOf);

    // Where each column of the open list starts, from the left of an entry's
    // text, and where the last one ends (the entry's width); empty when the
    // entries are drawn as plain text. Measured when first asked for.
    QList<int> columnEdges() const;

    // The same for the entry `text` alone, as the closed box draws it.
    QList<int> entryEdges(const QString& text) const;

    // Draws the entry `text` as the open list's columns into `area`.
    void drawColumns(QPainter& painter, const QRect& area, const QString& text, const QColor& colour) const;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QList<int> edgesOf(const QList<int>& widths) const;
    void drawColumns(QPainter& painter, const QRect& area, const QString& text, const QColor& colour,
                     const QList<int>& edges) const;

    std::function<void()> handler_;
    std::function<QStringList(const QString&)> columnsOf_;
    // Measured when first asked for (the list first opening); empty until
    // then and after a change.
    mutable QList<int> columnEdges_;
    // Whether the open list's view draws columns yet: set when it first opens.
    bool columnsInView_ = false;
};

}  // namespace ui
