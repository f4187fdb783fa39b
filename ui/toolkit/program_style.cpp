#include "ui/toolkit/program_style.h"

#include <QIconEngine>
#include <QPainter>
#include <QMenu>
#include <QProxyStyle>
#include <QStyleOptionComplex>

#include "ui/toolkit/combo_box.h"

namespace ui {
namespace {

// A picture of the style's, read the first time it is drawn or measured.
// QMenuBar asks for its extension arrow as it is made, and reading the
// style's PNG then cost as much as making the rest of the menus.
class StandardIconOnDemand : public QIconEngine {
public:
    StandardIconOnDemand(const QStyle* style, QStyle::StandardPixmap which)
        : style_(style)
        , which_(which)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new StandardIconOnDemand(*this); }

private:
    const QIcon& icon()
    {
        if (icon_.isNull())
            icon_ = style_->standardIcon(which_);
        return icon_;
    }

    const QStyle* style_;
    QStyle::StandardPixmap which_;
    QIcon icon_;
};

class ProgramStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    // A narrow arrow and a 2 px left margin, leaving the text as much of a
    // narrow list as it can have.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        if (control == CC_ComboBox && (part == SC_ComboBoxArrow || part == SC_ComboBoxEditField) &&
            qobject_cast<const ComboBox*>(widget)) {
            constexpr int arrowWidth = 12;
            constexpr int margin = 2;
            const QRect box = option->rect;
            const QRect wanted = part == SC_ComboBoxArrow
                ? QRect(box.right() - arrowWidth, box.top(), arrowWidth, box.height())
                : QRect(box.left() + margin, box.top() + margin, box.width() - arrowWidth - 2 * margin,
                        box.height() - 2 * margin);
            return visualRect(option->direction, box, wanted);
        }
        return QProxyStyle::subControlRect(control, option, part, widget);
    }

    // A menu's item a line's height wider than the base style asks. Fusion
    // leaves an item's text less room when it draws it than it measured,
    // the more so the larger the font, and shortens a text that no longer
    // fits with "…": at 175 % the widest item without keys lost its middle
    // (还原此人物 drawn as 还原此…C)). Lists of combo boxes keep their width.
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override
    {
        QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        if (type == CT_MenuItem && qobject_cast<const QMenu*>(widget))
            size.rwidth() += option->fontMetrics.height();
        return size;
    }

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        // The arrows' pictures depend on nothing but the style.
        if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
            return QIcon(new StandardIconOnDemand(baseStyle(), which));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

}  // namespace

QStyle* programStyle(QStyle* base)
{
    return new ProgramStyle(base);
}

bool isProgramStyle(const QStyle* style)
{
    return dynamic_cast<const ProgramStyle*>(style) != nullptr;
}

}  // namespace ui
