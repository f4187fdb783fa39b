#pragma once

#include <QChar>
#include <QObject>
#include <functional>
#include <utility>
#include <vector>

class QLabel;
class QWidget;

namespace ui {

// Alt letters for controls whose captions have no room for a "(&X)": while
// the player holds Alt, a small tag at each control shows its letter (as
// the key tips of Office do), and Alt with the letter takes the focus to
// the control's field, or clicks it when it is a push button. A label's
// letter leads to its buddy, the field it names. The tags go as soon as a
// key is chosen, also one another window takes (Alt+F opens the menu, which
// then receives Alt being let go), or the window loses the focus; each time
// they show, they are put at their controls as the controls lie then.
class AltLetters : public QObject {
    Q_OBJECT

public:
    explicit AltLetters(QWidget* window);

    // `letter` (A-Z) shown at `shownAt` and leading to `field`; a label
    // shown at takes `field` as its buddy.
    void add(char letter, QWidget* shownAt, QWidget* field);
    // `letter` shown at `shownAt`, running `go` (such as focusing the button
    // a group's arrow keys last reached).
    void add(char letter, QWidget* shownAt, std::function<void()> go);

    // Whether the tags are showing (while Alt is held).
    bool tagsShown() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showTags(bool show);
    void makeTag(char letter, QWidget* shownAt);

    struct Tag {
        QLabel* label;
        QWidget* shownAt;
    };

    QWidget* window_;
    // The tags are made when Alt is first held: most players never hold it,
    // and their bold font alone cost a fortieth of the window's start.
    std::vector<std::pair<char, QWidget*>> untagged_;
    std::vector<Tag> tags_;
    bool shown_ = false;
};

}  // namespace ui
