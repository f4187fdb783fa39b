// Draws the troop-type pictures shown on the editor's troop buttons.
//
//   draw-troop-pictures <out-folder>          writes <out-folder>/list<L>/<n>.png
//   draw-troop-pictures --sheet <sheet.png>   writes a contact sheet for review
//
// Every picture is 24 x 24 with a transparent background. Each figure stands on
// a small oval stand whose colour tells its group, and the whole silhouette gets
// a dark outline so it reads on both the plain and the checked button colour.

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QTextStream>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <numbers>
#include <vector>

namespace {

constexpr int kSize = 24;

// Colours every group shares.
namespace ink {
const QColor skin(238, 190, 150);
const QColor hair(92, 58, 30);
const QColor steel(170, 180, 196);
const QColor darkSteel(96, 104, 122);
const QColor wood(150, 100, 56);
const QColor leather(96, 62, 34);
const QColor trousers(88, 74, 60);
const QColor boots(58, 42, 30);
const QColor gold(236, 192, 64);
const QColor white(244, 244, 240);
const QColor bone(232, 226, 204);
const QColor black(40, 36, 44);
const QColor red(200, 48, 40);
const QColor eye(30, 24, 24);
}  // namespace ink

// What makes a group look like a group: outline, stand and main cloth colour.
struct Palette {
  QColor outline;
  QColor stand;
  QColor cloth;
};

class Artist {
 public:
  Artist(QPainter& painter, const Palette& palette) : p(painter), pal(palette) {}

  QPainter& p;
  const Palette& pal;

  // Fills a path with a slightly darker rim so parts stay apart inside the figure.
  void shape(const QPainterPath& path, const QColor& fill, qreal rim = 0.7) const {
    if (rim > 0)
      p.setPen(QPen(fill.darker(170), rim, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    else
      p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
  }
  void poly(std::initializer_list<QPointF> pts, const QColor& fill, qreal rim = 0.7) const {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(pts)));
    path.closeSubpath();
    shape(path, fill, rim);
  }
  void disc(QPointF c, qreal rx, qreal ry, const QColor& fill, qreal rim = 0.7) const {
    QPainterPath path;
    path.addEllipse(c, rx, ry);
    shape(path, fill, rim);
  }
  void box(qreal x, qreal y, qreal w, qreal h, const QColor& fill, qreal rim = 0.7, qreal round = 0) const {
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), round, round);
    shape(path, fill, rim);
  }
  // A round-capped line through the points.
  void line(std::initializer_list<QPointF> pts, qreal width, const QColor& c) const {
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF(QList<QPointF>(pts)));
  }
  // A line with a darker rim, for limbs and shafts that cross other parts.
  void limb(std::initializer_list<QPointF> pts, qreal width, const QColor& c) const {
    line(pts, width + 0.9, c.darker(170));
    line(pts, width, c);
  }
  void curve(QPointF a, QPointF ctrl, QPointF b, qreal width, const QColor& c, bool rimmed = true) const {
    QPainterPath path(a);
    path.quadTo(ctrl, b);
    p.setBrush(Qt::NoBrush);
    if (rimmed) {
      p.setPen(QPen(c.darker(170), width + 0.9, Qt::SolidLine, Qt::RoundCap));
      p.drawPath(path);
    }
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
  }
  void dot(QPointF c, qreal r, const QColor& col) const { disc(c, r, r, col, 0); }
  // Lines through a centre at even angles: wheel spokes, sun rays, snowflakes.
  void spokes(QPointF c, qreal r, int count, qreal width, const QColor& col) const {
    for (int i = 0; i < count; ++i) {
      const qreal ang = std::numbers::pi * i / count;
      const QPointF d(r * std::cos(ang), r * std::sin(ang));
      line({c - d, c + d}, width, col);
    }
  }

  // Runs a drawing with the coordinates scaled about an anchor point.
  void scaled(QPointF anchor, qreal factor, const std::function<void()>& draw) const {
    p.save();
    p.translate(anchor);
    p.scale(factor, factor);
    p.translate(-anchor);
    draw();
    p.restore();
  }
  // Runs a drawing mirrored left to right about x = 12.
  void mirrored(const std::function<void()>& draw) const {
    p.save();
    p.translate(kSize, 0);
    p.scale(-1, 1);
    draw();
    p.restore();
  }
  // Runs a drawing as it is and mirrored, for left-right pairs.
  void pair(const std::function<void()>& draw) const {
    draw();
    mirrored(draw);
  }
};

// ---------------------------------------------------------------- people ----

enum class Torso { Tunic, Armour, Robe, Bare, Coat, Striped };
enum class Hat {
  Hair, Bald, Cap, Helmet, Plume, GreatHelm, Kettle, Horned, Hood, Bandana, Tricorn,
  Pointed, Mitre, Feathers, Wild, Turban, Antlers, Headband, Halo, SailorCap
};

struct Person {
  qreal x = 12;
  bool mounted = false;  // sits on a mount facing right
  bool legs = true;
  Torso torso = Torso::Tunic;
  QColor cloth;  // invalid: the group's cloth
  Hat hat = Hat::Hair;
  QColor hatColour;  // invalid: the usual colour of that hat
  QColor skin = ink::skin;
  QPointF leftHand{7.3, 14.5};
  QPointF rightHand{16.7, 13.5};
  QColor beard;  // invalid: no beard
};

// Body proportions of a standing and of a mounted figure.
struct Frame {
  qreal hy, hr, sy, wy, fy, sw, ww;
};
Frame frameOf(const Person& m) {
  return m.mounted ? Frame{4.4, 2.3, 7.0, 11.8, 16.2, 2.6, 2.1} : Frame{6.0, 2.7, 9.0, 15.0, 21.0, 3.2, 2.6};
}

// The top part of a circle, used for hair, caps and helmets.
QPainterPath dome(QPointF c, qreal r, qreal down) {
  QPainterPath path;
  path.moveTo(c.x() + r, c.y() + down);
  path.lineTo(c.x() + r, c.y());
  path.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 0, 180);
  path.lineTo(c.x() - r, c.y() + down);
  path.closeSubpath();
  return path;
}

void drawHat(const Artist& a, const Person& m, const Frame& f) {
  const QPointF c(m.x, f.hy);
  const qreal r = f.hr;
  const auto colour = [&](const QColor& usual) { return m.hatColour.isValid() ? m.hatColour : usual; };
  switch (m.hat) {
    case Hat::Bald:
    case Hat::Hood:  // drawn with the head
      break;
    case Hat::Hair:
    case Hat::Headband:
    case Hat::Halo:
      a.shape(dome(c, r + 0.2, -0.8), colour(ink::hair), 0.5);
      if (m.hat == Hat::Headband) a.line({{c.x() - r, c.y() - 0.9}, {c.x() + r, c.y() - 0.9}}, 1.0, ink::red);
      if (m.hat == Hat::Halo) {
        a.p.setPen(QPen(ink::gold, 0.9));
        a.p.setBrush(Qt::NoBrush);
        a.p.drawEllipse(QPointF(c.x(), c.y() - r - 1.0), r + 0.3, 0.9);
      }
      break;
    case Hat::Cap:
    case Hat::SailorCap:
      a.shape(dome(c, r + 0.3, -0.6), colour(m.hat == Hat::Cap ? QColor(150, 96, 48) : ink::white), 0.6);
      if (m.hat == Hat::SailorCap) a.line({{c.x() - r - 0.2, c.y() - 0.7}, {c.x() + r + 0.2, c.y() - 0.7}}, 0.9, QColor(40, 60, 120));
      else a.line({{c.x(), c.y() - 0.7}, {c.x() + r + 1.4, c.y() - 0.4}}, 0.9, colour(QColor(150, 96, 48)).darker(140));
      break;
    case Hat::Helmet:
    case Hat::Plume:
    case Hat::Horned:
      if (m.hat == Hat::Plume) a.curve({c.x(), c.y() - r}, {c.x() - 1, c.y() - r - 2.5}, {c.x() - 3.4, c.y() - r - 0.8}, 1.4, colour(ink::red));
      if (m.hat == Hat::Horned) {
        for (int s : {-1, 1})
          a.curve({c.x() + s * (r - 0.4), c.y() - 1.2}, {c.x() + s * (r + 1.8), c.y() - 1.4}, {c.x() + s * (r + 1.4), c.y() - r - 1.6}, 1.1, ink::bone);
      }
      a.shape(dome(c, r + 0.3, 0.2), ink::steel, 0.6);
      a.line({{c.x(), c.y() - 0.2}, {c.x(), c.y() + 1.2}}, 0.8, ink::darkSteel);
      break;
    case Hat::GreatHelm:
      a.box(c.x() - r - 0.3, c.y() - r - 0.3, 2 * r + 0.6, 2 * r + 0.9, ink::steel, 0.6, 1.2);
      a.line({{c.x() - r + 0.4, c.y() - 0.1}, {c.x() + r - 0.4, c.y() - 0.1}}, 0.9, ink::eye);
      a.line({{c.x(), c.y() + 0.8}, {c.x(), c.y() + 1.8}}, 0.6, ink::darkSteel);
      break;
    case Hat::Kettle:
      a.shape(dome(c, r, 0.0), ink::steel, 0.6);
      a.line({{c.x() - r - 1.3, c.y() - 0.2}, {c.x() + r + 1.3, c.y() - 0.2}}, 1.1, ink::darkSteel);
      break;
    case Hat::Bandana: {
      const QColor band = colour(ink::red);
      a.shape(dome(c, r + 0.2, -0.7), band, 0.5);
      a.line({{c.x() - r, c.y() - 1.0}, {c.x() - r - 1.6, c.y() + 0.6}}, 0.9, band);
      a.line({{c.x() - r, c.y() - 1.0}, {c.x() - r - 1.0, c.y() + 1.6}}, 0.9, band);
      for (int i = 0; i < 3; ++i) a.dot({c.x() - 1.2 + i * 1.3, c.y() - r + 1.0}, 0.35, ink::white);
      break;
    }
    case Hat::Tricorn:
      a.poly({{c.x() - r - 2.0, c.y() - 0.6}, {c.x() - r + 0.4, c.y() - r - 1.4}, {c.x() + r - 0.4, c.y() - r - 1.4},
              {c.x() + r + 2.0, c.y() - 0.6}, {c.x(), c.y() - 1.6}},
             colour(ink::black), 0.6);
      a.line({{c.x() - r - 1.7, c.y() - 0.7}, {c.x(), c.y() - 1.6}, {c.x() + r + 1.7, c.y() - 0.7}}, 0.6, ink::gold);
      a.dot({c.x(), c.y() - r - 0.1}, 0.75, ink::white);
      break;
    case Hat::Pointed: {
      const QColor hat = colour(QColor(60, 60, 160));
      a.poly({{c.x() - r + 0.2, c.y() - 1.5}, {c.x() + 0.6, c.y() - r - 2.6}, {c.x() + 3.6, c.y() - r - 2.9},
              {c.x() + 1.4, c.y() - r - 1.7}, {c.x() + r - 0.2, c.y() - 1.5}},
             hat, 0.6);
      a.disc({c.x(), c.y() - 1.4}, r + 1.8, 0.85, hat, 0.6);
      a.line({{c.x() - r + 0.4, c.y() - 2.1}, {c.x() + r - 0.4, c.y() - 2.1}}, 0.7, ink::gold);
      break;
    }
    case Hat::Mitre:
      a.poly({{c.x() - r + 0.2, c.y() - 0.8}, {c.x() - r + 0.5, c.y() - r - 1.6}, {c.x(), c.y() - r - 3.2},
              {c.x() + r - 0.5, c.y() - r - 1.6}, {c.x() + r - 0.2, c.y() - 0.8}},
             colour(ink::white), 0.6);
      a.line({{c.x(), c.y() - r - 2.4}, {c.x(), c.y() - 1.2}}, 0.8, ink::gold);
      a.line({{c.x() - 1.0, c.y() - r - 0.8}, {c.x() + 1.0, c.y() - r - 0.8}}, 0.8, ink::gold);
      break;
    case Hat::Feathers: {
      const QColor tips[] = {ink::red, ink::white, ink::gold, ink::white, ink::red};
      for (int i = 0; i < 5; ++i) {
        const qreal ang = qDegreesToRadians(-150.0 + i * 30.0);
        const QPointF root(c.x() + std::cos(ang) * (r - 0.6), c.y() - 0.8 + std::sin(ang) * (r - 0.6));
        a.limb({root, {c.x() + std::cos(ang) * (r + 2.4), c.y() - 0.8 + std::sin(ang) * (r + 2.4)}}, 1.1, tips[i]);
      }
      a.shape(dome(c, r + 0.2, -0.8), ink::hair, 0.5);
      a.line({{c.x() - r, c.y() - 1.0}, {c.x() + r, c.y() - 1.0}}, 1.0, QColor(60, 150, 160));
      break;
    }
    case Hat::Wild: {
      const QColor hair = colour(QColor(210, 110, 40));
      QPainterPath path;
      path.moveTo(c.x() - r - 0.8, c.y() + 1.0);
      const int spikes = 6;
      for (int i = 0; i <= spikes; ++i) {
        const qreal ang = qDegreesToRadians(200.0 + i * (140.0 / spikes));
        const qreal rr = (i % 2 == 0) ? r + 1.9 : r + 0.3;
        path.lineTo(c.x() + std::cos(ang) * rr, c.y() - 0.5 + std::sin(ang) * rr);
      }
      path.lineTo(c.x() + r + 0.8, c.y() + 1.0);
      path.lineTo(c.x() + r - 0.2, c.y() - 0.5);
      path.lineTo(c.x() - r + 0.2, c.y() - 0.5);
      path.closeSubpath();
      a.shape(path, hair, 0.5);
      break;
    }
    case Hat::Turban:
      a.disc({c.x(), c.y() - 1.5}, r + 0.7, r - 0.6, colour(ink::white), 0.6);
      a.line({{c.x() - r, c.y() - 1.2}, {c.x() + r, c.y() - 2.2}}, 0.6, QColor(180, 180, 170));
      a.dot({c.x() + 0.2, c.y() - 1.9}, 0.6, ink::red);
      break;
    case Hat::Antlers:
      for (int s : {-1, 1}) {
        a.limb({{c.x() + s * 1.2, c.y() - r + 0.4}, {c.x() + s * 3.2, c.y() - r - 1.8}, {c.x() + s * 3.8, c.y() - r - 3.2}}, 0.8, ink::bone);
        a.limb({{c.x() + s * 2.7, c.y() - r - 1.4}, {c.x() + s * 1.6, c.y() - r - 3.0}}, 0.7, ink::bone);
      }
      break;
  }
}

void drawHead(const Artist& a, const Person& m, const Frame& f) {
  const QPointF c(m.x, f.hy);
  const qreal r = f.hr;
  if (m.hat == Hat::Hood || m.hat == Hat::Antlers) {
    const QColor hood = m.hatColour.isValid() ? m.hatColour : QColor(70, 120, 60);
    QPainterPath path;
    path.moveTo(c.x() - r - 0.9, c.y() + r + 0.8);
    path.cubicTo(c.x() - r - 1.2, c.y() - r - 1.6, c.x() + r + 1.2, c.y() - r - 1.6, c.x() + r + 0.9, c.y() + r + 0.8);
    path.closeSubpath();
    a.shape(path, hood, 0.6);
    a.disc({c.x(), c.y() + 0.5}, r - 0.6, r - 0.5, m.skin, 0.5);
  } else {
    a.disc(c, r, r, m.skin, 0.6);
  }
  if (m.beard.isValid()) {
    a.poly({{c.x() - r + 0.3, c.y() + 0.6}, {c.x() + r - 0.3, c.y() + 0.6}, {c.x() + 0.8, c.y() + r + 2.6}, {c.x(), c.y() + r + 3.2},
            {c.x() - 0.8, c.y() + r + 2.6}},
           m.beard, 0.5);
  }
  drawHat(a, m, f);
}

void drawPerson(const Artist& a, const Person& m) {
  const Frame f = frameOf(m);
  const qreal x = m.x;
  const QColor cloth = m.cloth.isValid() ? m.cloth : a.pal.cloth;

  if (m.legs && m.torso != Torso::Robe) {
    if (m.mounted) {
      a.limb({{x + 0.2, f.wy - 0.4}, {x + 2.2, f.wy + 1.8}, {x + 1.6, f.fy - 1.0}}, 2.0, ink::trousers);
      a.limb({{x + 1.6, f.fy - 1.4}, {x + 1.7, f.fy}, {x + 2.7, f.fy}}, 1.7, ink::boots);
    } else {
      for (qreal lx : {x - 2.4, x + 0.4}) {
        a.box(lx, f.wy - 0.5, 2.0, f.fy - f.wy + 0.5, ink::trousers, 0.6);
        a.box(lx - 0.2, f.fy - 2.2, 2.4, 2.2, ink::boots, 0.6, 0.6);
      }
    }
  }

  const qreal hem = m.mounted ? 1.2 : (m.torso == Torso::Coat ? 3.4 : 1.8);
  const auto trunk = [&](const QColor& c, qreal flare) {
    a.poly({{x - f.sw, f.sy}, {x + f.sw, f.sy}, {x + f.ww + flare, f.wy + hem}, {x - f.ww - flare, f.wy + hem}}, c);
  };
  QColor sleeve = cloth;
  switch (m.torso) {
    case Torso::Tunic:
      trunk(cloth, 0.6);
      break;
    case Torso::Coat:
      trunk(cloth, 1.3);
      a.line({{x, f.sy + 0.6}, {x, f.wy + hem - 0.4}}, 1.2, ink::white);
      break;
    case Torso::Striped: {
      trunk(ink::white, 0.6);
      a.p.save();
      QPainterPath clip;
      clip.addPolygon(QPolygonF({{x - f.sw, f.sy}, {x + f.sw, f.sy}, {x + f.ww + 0.6, f.wy + hem}, {x - f.ww - 0.6, f.wy + hem}}));
      a.p.setClipPath(clip);
      for (qreal y = f.sy + 1.0; y < f.wy + hem; y += 2.0) a.line({{x - 5, y}, {x + 5, y}}, 0.9, cloth);
      a.p.restore();
      sleeve = ink::white;
      break;
    }
    case Torso::Armour:
      a.poly({{x - f.ww - 0.5, f.wy - 1}, {x + f.ww + 0.5, f.wy - 1}, {x + f.ww + 0.8, f.wy + hem}, {x - f.ww - 0.8, f.wy + hem}}, cloth);
      a.poly({{x - f.sw, f.sy}, {x + f.sw, f.sy}, {x + f.ww, f.wy}, {x - f.ww, f.wy}}, ink::steel);
      sleeve = ink::darkSteel;
      break;
    case Torso::Bare:
      a.poly({{x - f.sw, f.sy}, {x + f.sw, f.sy}, {x + f.ww, f.wy}, {x - f.ww, f.wy}}, m.skin);
      if (m.legs) a.poly({{x - f.ww - 0.3, f.wy - 0.8}, {x + f.ww + 0.3, f.wy - 0.8}, {x + f.ww + 0.8, f.wy + 1.8}, {x - f.ww - 0.8, f.wy + 1.8}}, QColor(130, 90, 50));
      sleeve = m.skin;
      break;
    case Torso::Robe:
      a.poly({{x - f.sw, f.sy}, {x + f.sw, f.sy}, {x + f.sw + 1.3, f.fy}, {x - f.sw - 1.3, f.fy}}, cloth);
      a.line({{x, f.sy + 1}, {x, f.fy - 0.5}}, 0.8, cloth.lighter(135));
      break;
  }
  if (m.torso == Torso::Tunic || m.torso == Torso::Striped || m.torso == Torso::Coat)
    a.line({{x - f.ww - 0.2, f.wy - 0.9}, {x + f.ww + 0.2, f.wy - 0.9}}, 1.0, ink::leather);
  if (m.torso == Torso::Robe) a.line({{x - f.ww - 0.2, f.wy - 2.0}, {x + f.ww + 0.2, f.wy - 2.0}}, 0.9, ink::gold);

  const qreal armW = m.mounted ? 1.6 : 1.9;
  a.limb({{x - f.sw + 0.7, f.sy + 0.8}, m.leftHand}, armW, sleeve);
  a.limb({{x + f.sw - 0.7, f.sy + 0.8}, m.rightHand}, armW, sleeve);
  if (m.torso == Torso::Armour)
    for (int s : {-1, 1}) a.disc({x + s * (f.sw - 0.5), f.sy + 0.6}, 1.3, 1.1, ink::steel, 0.6);
  a.dot(m.leftHand, 1.0, m.skin);
  a.dot(m.rightHand, 1.0, m.skin);
  drawHead(a, m, f);
}

// --------------------------------------------------------------- weapons ----

enum class Arm {
  Sword, Greatsword, Dagger, Cutlass, Spear, Javelin, Lance, Halberd, Axe, Hammer, Mace, Club,
  Trident, Harpoon, Staff, SkullStaff, CrossStaff, Banner, Oar, Quarterstaff
};

// Draws a held weapon from the grip to the tip. The head is drawn in a local
// frame with the tip at the origin and the shaft running down +y.
void weapon(const Artist& a, QPointF grip, QPointF tip, Arm kind, const QColor& accent = QColor()) {
  const QPointF d = grip - tip;
  const qreal len = std::hypot(d.x(), d.y());
  a.p.save();
  a.p.translate(tip);
  a.p.rotate(qRadiansToDegrees(std::atan2(-d.x(), d.y())));
  const QColor metal = accent.isValid() ? accent : ink::steel;
  const auto shaft = [&](qreal from, qreal overhang, qreal w, const QColor& c) { a.limb({{0, from}, {0, len + overhang}}, w, c); };
  switch (kind) {
    case Arm::Sword:
    case Arm::Greatsword:
    case Arm::Dagger: {
      const qreal w = kind == Arm::Greatsword ? 1.3 : 0.9;
      const qreal guard = len - (kind == Arm::Greatsword ? 2.4 : 1.6);
      const qreal cross = kind == Arm::Dagger ? 1.2 : 2.2;
      a.poly({{0, 0}, {w, 1.6}, {w, guard}, {-w, guard}, {-w, 1.6}}, metal, 0.6);
      a.limb({{0, guard}, {0, len + 1.2}}, 1.0, ink::leather);
      a.limb({{-cross, guard}, {cross, guard}}, 0.9, kind == Arm::Dagger ? ink::darkSteel : ink::gold);
      break;
    }
    case Arm::Cutlass: {
      QPainterPath blade(QPointF(0, 0));
      blade.quadTo(2.4, len * 0.5, 1.2, len - 1.4);
      blade.lineTo(-0.9, len - 1.4);
      blade.quadTo(0.4, len * 0.5, 0, 0);
      a.shape(blade, metal, 0.6);
      a.limb({{0.2, len - 1.4}, {0.2, len + 1.0}}, 1.0, ink::leather);
      a.curve({-1.5, len - 1.4}, {-1.8, len + 1.0}, {0.2, len + 1.2}, 0.7, ink::gold, false);
      a.line({{-1.6, len - 1.4}, {1.9, len - 1.4}}, 0.9, ink::gold);
      break;
    }
    case Arm::Spear:
    case Arm::Javelin:
      shaft(2.0, kind == Arm::Spear ? 2.5 : 1.5, kind == Arm::Spear ? 1.1 : 0.8, ink::wood);
      if (kind == Arm::Spear)
        a.poly({{0, 0}, {1.3, 2.2}, {0, 3.7}, {-1.3, 2.2}}, metal, 0.6);
      else
        a.poly({{0, 0}, {0.9, 2.2}, {-0.9, 2.2}}, metal, 0.5);
      break;
    case Arm::Lance:
      shaft(7.0, 2.5, 1.4, ink::wood);
      a.poly({{0, 0}, {1.5, 7.5}, {-1.5, 7.5}}, metal, 0.6);
      a.disc({0, 7.6}, 2.2, 0.8, ink::darkSteel, 0.5);
      a.poly({{-0.6, 2.5}, {-4.6, 3.8}, {-0.6, 5.2}}, ink::white, 0.5);
      break;
    case Arm::Halberd:
      shaft(2.0, 2.0, 1.1, ink::wood);
      a.poly({{0, 0}, {0.9, 2.5}, {-0.9, 2.5}}, ink::steel, 0.5);
      a.poly({{0.4, 2.6}, {3.6, 1.6}, {4.0, 4.4}, {3.6, 7.2}, {0.4, 5.8}}, ink::steel, 0.6);
      a.poly({{-0.4, 3.4}, {-2.6, 4.8}, {-0.4, 5.4}}, ink::steel, 0.5);
      break;
    case Arm::Axe: {
      shaft(0.0, 1.2, 1.2, ink::wood);
      QPainterPath blade(QPointF(0.4, 0.8));
      blade.lineTo(3.0, -0.8);
      blade.quadTo(4.6, 2.4, 3.0, 5.6);
      blade.lineTo(0.4, 4.0);
      blade.closeSubpath();
      a.shape(blade, metal, 0.6);
      break;
    }
    case Arm::Hammer:
      shaft(1.0, 1.2, 1.2, ink::wood);
      a.box(-3.0, 0.2, 6.0, 3.4, ink::steel, 0.6, 0.6);
      a.line({{-1.2, 0.8}, {-1.2, 3.0}}, 0.6, ink::darkSteel);
      break;
    case Arm::Mace:
      shaft(1.5, 1.2, 1.1, ink::wood);
      for (int s : {-1, 1}) a.poly({{s * 1.4, 0.3}, {s * 2.8, 1.7}, {s * 1.4, 3.0}}, ink::steel, 0.5);
      a.disc({0, 1.7}, 1.7, 1.8, ink::steel, 0.6);
      break;
    case Arm::Club: {
      QPainterPath club;
      club.moveTo(-1.9, 1.5);
      club.arcTo(QRectF(-1.9, -0.4, 3.8, 3.8), 180, -180);
      club.lineTo(0.7, len + 1.2);
      club.lineTo(-0.7, len + 1.2);
      club.closeSubpath();
      a.shape(club, accent.isValid() ? accent : ink::wood, 0.7);
      break;
    }
    case Arm::Trident:
      shaft(3.5, 2.0, 1.1, accent.isValid() ? accent : ink::wood);
      a.line({{-2.2, 3.5}, {2.2, 3.5}}, 1.0, metal.darker(110));
      for (int s : {-1, 0, 1}) a.limb({{s * 2.0, 3.5}, {s * 2.0, s == 0 ? 0.0 : 0.8}}, 0.7, metal);
      break;
    case Arm::Harpoon:
      shaft(2.0, 2.0, 1.0, ink::wood);
      a.poly({{0, 0}, {1.7, 3.2}, {0, 2.3}, {-1.7, 3.2}}, ink::steel, 0.5);
      break;
    case Arm::Staff:
    case Arm::SkullStaff:
      shaft(1.5, 2.0, 1.1, ink::wood);
      if (kind == Arm::Staff) {
        a.disc({0, 1.2}, 2.2, 2.2, metal.lighter(130), 0);
        a.disc({0, 1.2}, 1.6, 1.6, metal, 0.5);
        a.dot({-0.5, 0.7}, 0.5, ink::white);
      } else {
        a.disc({0, 1.2}, 1.9, 1.8, ink::bone, 0.6);
        for (int s : {-1, 1}) a.dot({s * 0.75, 1.2}, 0.5, metal);
      }
      break;
    case Arm::CrossStaff:
      shaft(0.0, 1.5, 1.0, ink::gold);
      a.limb({{-2.0, 2.2}, {2.0, 2.2}}, 1.1, ink::gold);
      break;
    case Arm::Banner:
      shaft(0.8, 1.5, 1.0, ink::wood);
      a.box(0.5, 0.8, 6.0, 5.2, metal, 0.6);
      a.poly({{3.5, 1.8}, {5.0, 3.4}, {3.5, 5.0}, {2.0, 3.4}}, ink::gold, 0.4);
      a.dot({0, 0.5}, 0.8, ink::gold);
      break;
    case Arm::Oar:
      shaft(3.0, 1.0, 1.1, ink::wood);
      a.box(-1.4, 0.0, 2.8, 5.5, ink::wood.lighter(115), 0.6, 1.2);
      break;
    case Arm::Quarterstaff:
      a.limb({{0, 0}, {0, len + 6.0}}, 1.2, ink::wood);
      a.line({{0, 0}, {0, 1.2}}, 1.3, ink::darkSteel);
      break;
  }
  a.p.restore();
}

// A bow held upright in one hand, its belly towards dir (-1 left, +1 right),
// with an arrow on the string pulled back to the drawing hand.
void bow(const Artist& a, QPointF hand, qreal height, int dir, QPointF draw) {
  const qreal h = height / 2;
  const QPointF top(hand.x() - dir * 1.2, hand.y() - h), bottom(hand.x() - dir * 1.2, hand.y() + h);
  a.line({top, draw, bottom}, 0.6, QColor(230, 230, 220));
  a.line({draw, {hand.x() + dir * 3.0, hand.y()}}, 0.8, ink::wood.lighter(120));
  a.poly({{hand.x() + dir * 3.8, hand.y()}, {hand.x() + dir * 2.6, hand.y() - 0.9}, {hand.x() + dir * 2.6, hand.y() + 0.9}}, ink::steel, 0.4);
  QPainterPath limbs(top);
  limbs.cubicTo(QPointF(hand.x() + dir * 2.6, hand.y() - h * 0.6), QPointF(hand.x() + dir * 2.6, hand.y() + h * 0.6), bottom);
  a.p.setBrush(Qt::NoBrush);
  a.p.setPen(QPen(ink::leather, 1.9, Qt::SolidLine, Qt::RoundCap));
  a.p.drawPath(limbs);
  a.p.setPen(QPen(ink::wood.lighter(110), 1.1, Qt::SolidLine, Qt::RoundCap));
  a.p.drawPath(limbs);
}

enum class Shield { Round, Kite, Tower, Buckler };

void shield(const Artist& a, QPointF c, Shield s, const QColor& face, const QColor& emblem = ink::gold) {
  switch (s) {
    case Shield::Round:
    case Shield::Buckler: {
      const qreal r = s == Shield::Round ? 3.4 : 2.3;
      a.disc(c, r, r, ink::darkSteel, 0.6);
      a.disc(c, r - 0.8, r - 0.8, face, 0);
      a.disc(c, 0.9, 0.9, emblem, 0.5);
      break;
    }
    case Shield::Kite: {
      QPainterPath path(QPointF(c.x() - 3.2, c.y() - 4.0));
      path.lineTo(c.x() + 3.2, c.y() - 4.0);
      path.cubicTo(c.x() + 3.4, c.y() + 0.5, c.x() + 1.5, c.y() + 3.0, c.x(), c.y() + 5.2);
      path.cubicTo(c.x() - 1.5, c.y() + 3.0, c.x() - 3.4, c.y() + 0.5, c.x() - 3.2, c.y() - 4.0);
      a.shape(path, face, 0.9);
      a.line({{c.x(), c.y() - 3.3}, {c.x(), c.y() + 3.6}}, 1.1, emblem);
      a.line({{c.x() - 2.4, c.y() - 1.4}, {c.x() + 2.4, c.y() - 1.4}}, 1.1, emblem);
      break;
    }
    case Shield::Tower:
      a.box(c.x() - 3.6, c.y() - 5.8, 7.2, 11.6, face, 0.9, 1.0);
      a.box(c.x() - 2.6, c.y() - 4.8, 5.2, 9.6, face.lighter(115), 0.0, 0.6);
      a.poly({{c.x(), c.y() - 2.6}, {c.x() + 1.8, c.y()}, {c.x(), c.y() + 2.6}, {c.x() - 1.8, c.y()}}, emblem, 0.5);
      break;
  }
}

// Feathered or leathery wings rising from a root point; dir -1 spreads left.
void wing(const Artist& a, QPointF root, QPointF tip, int dir, const QColor& c, bool feathered) {
  const qreal dx = tip.x() - root.x();
  const qreal dy = tip.y() - root.y();
  QPainterPath path(root);
  path.quadTo(root.x() + dx * 0.2, tip.y() - dy * 0.05, tip.x(), tip.y());
  const int points = feathered ? 4 : 3;
  for (int i = 1; i <= points; ++i) {
    const qreal t = static_cast<qreal>(i) / points;
    const QPointF edge(tip.x() - dx * 0.75 * t, tip.y() + (root.y() + 2.5 - tip.y()) * t);
    const QPointF notch(edge.x() - dir * (feathered ? 0.4 : 1.8) + dx * 0.12, edge.y() - (feathered ? 0.9 : 1.6));
    path.quadTo(feathered ? QPointF(edge.x() + dir * 0.4, edge.y() + 0.5) : notch, edge);
    if (i < points) path.lineTo(notch);
  }
  path.lineTo(root.x(), root.y() + 2.0);
  path.closeSubpath();
  a.shape(path, c, 0.8);
  if (!feathered) a.line({root, tip}, 0.9, c.darker(150));
}

// ---------------------------------------------------------------- mounts ----

void fourLegs(const Artist& a, const std::vector<qreal>& xs, qreal top, qreal bottom, qreal width, const QColor& c,
              const QColor& feet) {
  int i = 0;
  for (qreal lx : xs) {
    const QColor leg = (i++ % 2 == 0) ? c.darker(125) : c;  // far legs a shade darker
    a.limb({{lx, top}, {lx, bottom - 1.0}}, width, leg);
    if (feet.isValid()) a.limb({{lx, bottom - 1.0}, {lx + 0.3, bottom}}, width, feet);
  }
}

void horse(const Artist& a, const QColor& coat, const QColor& mane, const QColor& barding = QColor()) {
  fourLegs(a, {6.0, 7.4, 14.6, 16.0}, 15.0, 21.0, 1.6, coat, ink::boots);
  a.curve({4.4, 12.8}, {2.0, 14.0}, {2.4, 18.4}, 1.6, mane);
  a.disc({10.4, 14.0}, 6.6, 3.4, coat);
  a.poly({{13.6, 12.8}, {16.6, 7.6}, {19.2, 8.4}, {17.6, 14.6}}, coat);
  QPainterPath head(QPointF(16.6, 7.2));
  head.lineTo(18.4, 6.2);
  head.lineTo(22.2, 10.4);
  head.quadTo(22.4, 12.2, 20.6, 12.0);
  head.lineTo(17.4, 10.2);
  head.closeSubpath();
  a.shape(head, coat);
  a.poly({{17.4, 6.8}, {17.6, 4.8}, {18.7, 6.4}}, coat, 0.5);
  a.line({{16.6, 6.6}, {14.0, 11.8}}, 1.4, mane);
  a.dot({19.0, 8.6}, 0.55, ink::eye);
  if (barding.isValid()) {
    QPainterPath cloth(QPointF(4.6, 11.8));
    cloth.lineTo(16.4, 11.2);
    cloth.lineTo(16.8, 17.4);
    for (int i = 0; i < 4; ++i) cloth.quadTo(15.3 - i * 3.0, 18.8, 13.8 - i * 3.0, 17.4);
    cloth.lineTo(4.6, 16.8);
    cloth.closeSubpath();
    a.shape(cloth, barding);
    a.line({{4.8, 13.0}, {16.6, 12.4}}, 0.8, ink::gold);
    a.poly({{17.8, 7.4}, {19.0, 6.8}, {21.6, 10.0}, {20.6, 10.8}}, ink::steel, 0.5);
  }
}

// Body and legs of a four-legged animal seen from the side, facing right.
struct Beast {
  QPointF body;
  qreal rx, ry;
  std::vector<qreal> legs;
  qreal legWidth;
  QColor coat;
  QColor feet;
};
void beastBody(const Artist& a, const Beast& b) {
  fourLegs(a, b.legs, b.body.y(), 21.0, b.legWidth, b.coat, b.feet);
  a.disc(b.body, b.rx, b.ry, b.coat);
}

void wolf(const Artist& a, const QColor& coat) {
  a.curve({5.0, 12.6}, {1.4, 13.6}, {2.0, 18.0}, 2.6, coat);
  beastBody(a, {{10.5, 14.4}, 6.4, 3.0, {6.2, 7.6, 14.0, 15.6}, 1.5, coat, coat.darker(140)});
  a.poly({{13.6, 12.0}, {16.4, 9.4}, {18.6, 10.4}, {17.4, 14.8}}, coat);
  a.disc({18.4, 10.2}, 2.4, 2.2, coat);
  a.poly({{19.0, 8.8}, {23.0, 10.8}, {22.6, 11.8}, {19.2, 12.2}}, coat);
  a.line({{19.8, 11.9}, {22.2, 11.6}}, 0.6, coat.lighter(140));
  for (qreal ex : {16.4, 18.0}) a.poly({{ex, 8.6}, {ex + 0.5, 4.8}, {ex + 1.8, 8.2}}, coat, 0.5);
  a.dot({19.4, 9.6}, 0.55, QColor(230, 200, 40));
  a.dot({22.8, 11.0}, 0.5, ink::eye);
}

// -------------------------------------------------------- the figures ----

using Draw = std::function<void(const Artist&)>;

Person soldier(Hat hat, Torso torso = Torso::Tunic) {
  Person m;
  m.hat = hat;
  m.torso = torso;
  return m;
}
Person withHands(Person m, QPointF left, QPointF right) {
  m.leftHand = left;
  m.rightHand = right;
  return m;
}
Person rider(Hat hat, Torso torso, QPointF weaponHand) {
  Person m = soldier(hat, torso);
  m.mounted = true;
  m.x = 10.4;
  m.leftHand = {12.4, 10.6};
  m.rightHand = weaponHand;
  return m;
}

// Foot soldiers, archers and the siege engine.
std::vector<Draw> infantry() {
  return {
      [](const Artist& a) {  // militia
        drawPerson(a, soldier(Hat::Cap));
        weapon(a, {16.7, 14.2}, {19.4, 5.0}, Arm::Club);
      },
      [](const Artist& a) {  // swordsman
        drawPerson(a, withHands(soldier(Hat::Helmet, Torso::Armour), {7.3, 13.5}, {16.8, 12.6}));
        weapon(a, {16.8, 12.8}, {20.6, 2.4}, Arm::Sword);
        shield(a, {6.6, 13.6}, Shield::Kite, ink::red);
      },
      [](const Artist& a) {  // spearman
        weapon(a, {17.2, 13.4}, {17.2, 1.6}, Arm::Spear);
        drawPerson(a, withHands(soldier(Hat::Helmet), {7.3, 13.5}, {17.2, 13.0}));
        shield(a, {6.4, 13.6}, Shield::Round, QColor(210, 170, 70), ink::red);
      },
      [](const Artist& a) {  // pikeman
        drawPerson(a, withHands(soldier(Hat::Helmet), {8.6, 16.0}, {14.0, 11.0}));
        weapon(a, {8.6, 16.0}, {21.8, 1.0}, Arm::Spear);
        a.dot({8.6, 16.0}, 1.0, ink::skin);
        a.dot({13.3, 10.7}, 1.0, ink::skin);
      },
      [](const Artist& a) {  // heavy infantry
        Person m = withHands(soldier(Hat::GreatHelm, Torso::Armour), {8.0, 14.0}, {17.2, 11.0});
        m.x = 13.0;
        drawPerson(a, m);
        weapon(a, {17.2, 11.2}, {19.4, 3.6}, Arm::Sword);
        shield(a, {8.0, 14.6}, Shield::Tower, a.pal.cloth.darker(120));
      },
      [](const Artist& a) {  // axeman
        drawPerson(a, withHands(soldier(Hat::Horned), {8.4, 15.4}, {16.4, 13.0}));
        weapon(a, {16.4, 14.2}, {17.6, 2.6}, Arm::Axe);
      },
      [](const Artist& a) {  // halberdier
        weapon(a, {17.4, 13.4}, {17.4, 0.8}, Arm::Halberd);
        drawPerson(a, withHands(soldier(Hat::Kettle, Torso::Armour), {8.4, 15.0}, {17.4, 12.6}));
      },
      [](const Artist& a) {  // greatswordsman
        drawPerson(a, withHands(soldier(Hat::Headband, Torso::Armour), {12.6, 15.6}, {14.0, 14.4}));
        weapon(a, {13.2, 15.6}, {20.4, 1.4}, Arm::Greatsword);
      },
      [](const Artist& a) {  // knight on foot
        drawPerson(a, withHands(soldier(Hat::Plume, Torso::Armour), {7.3, 13.5}, {16.8, 12.4}));
        weapon(a, {16.8, 13.0}, {19.2, 4.4}, Arm::Mace);
        shield(a, {6.6, 13.6}, Shield::Kite, ink::white, ink::red);
      },
      [](const Artist& a) {  // warhammer
        drawPerson(a, withHands(soldier(Hat::GreatHelm, Torso::Armour), {8.0, 15.0}, {16.8, 13.0}));
        weapon(a, {16.8, 14.6}, {18.8, 2.2}, Arm::Hammer);
      },
      [](const Artist& a) {  // berserker
        Person m = withHands(soldier(Hat::Wild, Torso::Bare), {6.4, 8.4}, {17.6, 8.4});
        drawPerson(a, m);
        a.pair([&] { weapon(a, {17.6, 9.4}, {19.6, 2.4}, Arm::Axe); });
        a.dot({6.4, 8.4}, 1.0, ink::skin);
        a.dot({17.6, 8.4}, 1.0, ink::skin);
      },
      [](const Artist& a) {  // archer
        drawPerson(a, withHands(soldier(Hat::Hood), {6.2, 12.0}, {12.6, 12.2}));
        bow(a, {6.2, 12.0}, 12.0, -1, {11.8, 12.0});
        a.dot({6.2, 12.0}, 1.0, ink::skin);
      },
      [](const Artist& a) {  // longbowman
        for (qreal dx : {0.0, 1.2, 2.4}) a.line({{13.8 + dx, 10.0}, {15.4 + dx, 4.6}}, 0.8, ink::white);
        a.box(13.4, 8.4, 3.2, 6.8, ink::leather, 0.6, 0.8);
        Person m = withHands(soldier(Hat::Cap), {5.4, 12.0}, {11.6, 12.0});
        m.hatColour = QColor(70, 120, 60);
        m.x = 12.4;
        drawPerson(a, m);
        a.line({{10.0, 3.4}, {8.2, 1.6}}, 0.9, ink::red);
        bow(a, {5.4, 12.0}, 19.0, -1, {11.0, 12.0});
        a.dot({5.4, 12.0}, 1.0, ink::skin);
      },
      [](const Artist& a) {  // crossbowman
        drawPerson(a, withHands(soldier(Hat::Kettle), {9.0, 12.6}, {14.4, 13.2}));
        a.limb({{7.6, 12.4}, {19.2, 12.4}}, 1.6, ink::wood);
        a.line({{19.0, 6.8}, {15.0, 12.4}, {19.0, 18.0}}, 0.6, ink::white);
        a.curve({19.0, 6.6}, {21.8, 12.4}, {19.0, 18.2}, 1.3, ink::leather);
        a.line({{15.0, 11.6}, {21.4, 11.6}}, 0.7, ink::white);
        a.dot({9.0, 12.6}, 1.0, ink::skin);
        a.dot({14.4, 13.2}, 1.0, ink::skin);
      },
      [](const Artist& a) {  // slinger
        drawPerson(a, withHands(soldier(Hat::Headband), {8.2, 15.4}, {17.2, 7.4}));
        a.p.setPen(QPen(ink::leather, 0.8));
        a.p.setBrush(Qt::NoBrush);
        a.p.drawEllipse(QPointF(18.6, 4.0), 3.4, 2.6);
        a.dot({21.8, 4.6}, 1.2, QColor(150, 150, 150));
      },
      [](const Artist& a) {  // javelin thrower
        drawPerson(a, withHands(soldier(Hat::Headband), {5.6, 10.6}, {17.0, 6.6}));
        weapon(a, {14.0, 9.6}, {21.6, 1.4}, Arm::Javelin);
        a.dot({17.0, 6.6}, 1.0, ink::skin);
      },
      [](const Artist& a) {  // scout with daggers
        Person m = withHands(soldier(Hat::Hood, Torso::Tunic), {6.8, 12.8}, {17.2, 12.8});
        m.hatColour = QColor(60, 60, 70);
        m.cloth = QColor(70, 74, 90);
        drawPerson(a, m);
        a.line({{10.8, 6.6}, {13.2, 6.6}}, 1.4, QColor(60, 60, 70));
        weapon(a, {6.8, 13.4}, {4.6, 7.6}, Arm::Dagger);
        weapon(a, {17.2, 13.4}, {19.4, 7.6}, Arm::Dagger);
      },
      [](const Artist& a) {  // standard bearer
        weapon(a, {15.4, 13.0}, {15.4, 0.8}, Arm::Banner, a.pal.cloth.darker(115));
        drawPerson(a, withHands(soldier(Hat::Helmet, Torso::Armour), {7.8, 14.8}, {15.4, 12.4}));
      },
      [](const Artist& a) {  // catapult
        a.limb({{4.0, 18.0}, {20.0, 18.0}}, 2.0, ink::wood);
        a.limb({{8.0, 18.0}, {12.0, 10.0}, {16.0, 18.0}}, 1.6, ink::wood);
        a.limb({{12.0, 10.0}, {4.6, 4.4}}, 1.4, ink::wood.lighter(110));
        a.limb({{12.0, 10.0}, {16.6, 13.6}}, 1.4, ink::wood.lighter(110));
        a.box(15.0, 12.6, 4.0, 3.4, ink::darkSteel, 0.6, 0.4);
        a.disc({4.2, 3.8}, 2.2, 1.4, ink::leather);
        a.disc({4.4, 2.4}, 1.9, 1.9, QColor(160, 160, 160));
        for (qreal wx : {6.0, 18.0}) {
          a.disc({wx, 19.2}, 2.5, 2.5, ink::wood.darker(120));
          a.dot({wx, 19.2}, 0.8, ink::darkSteel);
        }
      },
  };
}

// Riders, fliers and sea troops.
std::vector<Draw> mountedAndSea() {
  return {
      [](const Artist& a) {  // light rider
        horse(a, QColor(170, 110, 60), QColor(70, 44, 24));
        drawPerson(a, rider(Hat::Hair, Torso::Tunic, {14.4, 5.4}));
        weapon(a, {14.4, 5.8}, {16.2, 0.6}, Arm::Sword);
      },
      [](const Artist& a) {  // heavy rider
        horse(a, QColor(120, 120, 128), QColor(50, 50, 56), a.pal.cloth);
        drawPerson(a, rider(Hat::GreatHelm, Torso::Armour, {14.0, 7.2}));
        weapon(a, {14.0, 7.8}, {17.6, 1.6}, Arm::Mace);
      },
      [](const Artist& a) {  // lancer
        horse(a, QColor(90, 64, 44), QColor(40, 28, 20));
        drawPerson(a, rider(Hat::Plume, Torso::Armour, {12.8, 9.8}));
        weapon(a, {6.4, 10.8}, {23.4, 7.8}, Arm::Lance, QColor(240, 200, 80));
      },
      [](const Artist& a) {  // horse archer
        horse(a, QColor(210, 190, 150), QColor(120, 90, 60));
        Person m = rider(Hat::Turban, Torso::Tunic, {15.6, 7.4});
        m.leftHand = {11.2, 7.4};
        drawPerson(a, m);
        bow(a, {15.6, 7.4}, 9.0, 1, {11.0, 7.4});
        a.dot({15.6, 7.4}, 0.9, ink::skin);
      },
      [](const Artist& a) {  // chariot
        a.scaled({23.0, 21.0}, 0.72, [&] { horse(a, QColor(236, 232, 220), QColor(150, 140, 120)); });
        a.line({{8.0, 15.6}, {15.8, 14.4}}, 1.0, ink::wood);
        a.poly({{1.6, 10.6}, {10.4, 12.4}, {10.0, 17.4}, {1.6, 17.4}}, a.pal.cloth);
        a.line({{1.8, 12.2}, {10.2, 13.6}}, 0.9, ink::gold);
        a.disc({5.6, 17.8}, 3.4, 3.4, ink::wood, 0.9);
        a.disc({5.6, 17.8}, 2.2, 2.2, ink::wood.lighter(125), 0);
        a.spokes({5.6, 17.8}, 2.6, 4, 0.6, ink::wood.darker(130));
        a.dot({5.6, 17.8}, 0.9, ink::darkSteel);
        a.disc({6.0, 5.4}, 2.2, 2.2, ink::skin);
        a.shape(dome({6.0, 5.4}, 2.4, 0.2), ink::steel, 0.6);
        a.poly({{3.8, 7.2}, {8.4, 7.2}, {8.4, 11.0}, {3.8, 11.0}}, ink::steel);
        a.limb({{8.0, 8.4}, {13.0, 11.6}}, 1.4, ink::darkSteel);
      },
      [](const Artist& a) {  // camel rider
        const QColor coat(214, 170, 104);
        fourLegs(a, {6.0, 7.4, 14.2, 15.6}, 14.0, 21.0, 1.4, coat, coat.darker(140));
        a.disc({10.6, 13.6}, 6.0, 2.8, coat);
        a.disc({8.6, 11.0}, 3.0, 2.8, coat);
        a.curve({15.6, 13.2}, {19.4, 13.6}, {18.8, 6.6}, 2.0, coat);
        a.disc({20.2, 6.4}, 2.2, 1.4, coat);
        a.dot({20.0, 5.8}, 0.5, ink::eye);
        a.box(7.0, 8.4, 5.0, 2.6, ink::red, 0.6, 0.8);
        drawPerson(a, rider(Hat::Turban, Torso::Tunic, {13.6, 5.0}));
        weapon(a, {13.6, 5.6}, {15.6, 0.6}, Arm::Cutlass);
      },
      [](const Artist& a) {  // war elephant
        const QColor hide(150, 150, 160);
        fourLegs(a, {5.2, 7.2, 13.4, 15.4}, 16.0, 21.0, 2.6, hide, hide.darker(140));
        a.disc({10.2, 14.8}, 7.6, 4.8, hide);
        a.curve({19.0, 13.6}, {22.2, 15.0}, {21.2, 20.2}, 2.2, hide);
        a.disc({17.4, 12.6}, 3.4, 3.4, hide);
        a.disc({15.2, 12.8}, 2.0, 3.0, hide.darker(110));
        a.curve({19.0, 15.0}, {21.2, 16.8}, {22.6, 14.6}, 0.9, ink::bone);
        a.dot({18.4, 11.6}, 0.55, ink::eye);
        a.box(4.0, 8.2, 9.0, 3.6, ink::red, 0.6);
        a.line({{4.4, 9.6}, {12.6, 9.6}}, 0.8, ink::gold);
        a.poly({{3.4, 4.6}, {8.5, 1.6}, {13.6, 4.6}}, ink::gold, 0.6);
        a.line({{4.2, 4.6}, {4.2, 8.4}}, 0.7, ink::wood);
        a.line({{12.8, 4.6}, {12.8, 8.4}}, 0.7, ink::wood);
        a.disc({8.5, 6.6}, 1.6, 1.6, ink::skin);
        weapon(a, {10.4, 8.4}, {12.0, 2.6}, Arm::Javelin);
      },
      [](const Artist& a) {  // wolf rider
        wolf(a, QColor(130, 130, 140));
        drawPerson(a, rider(Hat::Horned, Torso::Bare, {14.2, 6.0}));
        weapon(a, {14.2, 7.0}, {15.2, 0.8}, Arm::Axe);
      },
      [](const Artist& a) {  // griffin rider
        const QColor coat(200, 150, 70);
        a.curve({4.6, 13.6}, {1.6, 14.2}, {2.0, 18.0}, 1.2, coat);
        a.disc({2.0, 18.4}, 1.0, 1.2, coat.darker(130));
        beastBody(a, {{10.4, 14.6}, 6.0, 3.0, {6.0, 7.4, 14.6, 16.0}, 1.6, coat, QColor(230, 200, 60)});
        a.disc({16.8, 10.4}, 2.6, 3.4, ink::white);
        a.poly({{18.8, 8.8}, {22.4, 10.2}, {19.0, 11.8}}, ink::gold, 0.6);
        a.dot({17.6, 9.4}, 0.55, ink::eye);
        wing(a, {8.4, 12.4}, {1.4, 1.6}, -1, QColor(160, 110, 60), true);
        drawPerson(a, rider(Hat::Helmet, Torso::Armour, {13.6, 6.0}));
        weapon(a, {13.6, 6.6}, {14.6, 0.8}, Arm::Spear);
      },
      [](const Artist& a) {  // pegasus knight
        horse(a, QColor(246, 246, 250), QColor(150, 190, 230));
        wing(a, {8.6, 12.4}, {1.0, 1.2}, -1, QColor(200, 220, 250), true);
        Person m = rider(Hat::Hair, Torso::Armour, {13.6, 6.4});
        m.hatColour = QColor(220, 180, 90);
        drawPerson(a, m);
        weapon(a, {13.6, 9.4}, {16.0, 0.6}, Arm::Spear);
      },
      [](const Artist& a) {  // harpy
        const QColor feathers(150, 100, 150);
        a.pair([&] { wing(a, {10.2, 9.4}, {1.0, 4.0}, -1, feathers, true); });
        for (int s : {-1, 1}) {
          a.limb({{12.0 + s * 1.2, 14.0}, {12.0 + s * 1.6, 18.6}}, 1.0, QColor(220, 180, 60));
          a.line({{12.0 + s * 1.6, 18.6}, {12.0 + s * 0.6, 20.6}}, 0.7, ink::eye);
          a.line({{12.0 + s * 1.6, 18.6}, {12.0 + s * 2.6, 20.6}}, 0.7, ink::eye);
        }
        a.poly({{9.6, 8.6}, {14.4, 8.6}, {13.6, 15.6}, {10.4, 15.6}}, feathers);
        Person m;
        m.hat = Hat::Wild;
        m.hatColour = QColor(90, 40, 100);
        drawHead(a, m, frameOf(m));
        a.dot({11.0, 6.2}, 0.5, QColor(200, 30, 30));
        a.dot({13.0, 6.2}, 0.5, QColor(200, 30, 30));
      },
      [](const Artist& a) {  // dragon rider
        const QColor scale(70, 150, 70);
        wing(a, {10.0, 11.0}, {2.0, 1.0}, -1, scale.darker(125), false);
        a.curve({5.6, 14.2}, {1.0, 15.0}, {2.4, 19.8}, 1.8, scale);
        beastBody(a, {{10.6, 14.6}, 6.4, 3.2, {6.4, 7.8, 14.4, 15.8}, 1.7, scale, ink::bone});
        a.curve({15.0, 13.0}, {17.6, 11.6}, {17.0, 7.6}, 2.4, scale);
        a.poly({{15.8, 7.0}, {17.2, 3.8}, {18.4, 5.6}, {23.0, 7.4}, {22.4, 9.0}, {17.8, 9.4}}, scale);
        a.line({{17.2, 3.8}, {15.6, 2.6}}, 0.9, ink::bone);
        a.dot({18.6, 6.6}, 0.55, QColor(240, 200, 40));
        drawPerson(a, rider(Hat::Helmet, Torso::Armour, {13.0, 5.6}));
        weapon(a, {13.0, 6.2}, {14.0, 0.6}, Arm::Spear);
      },
      [](const Artist& a) {  // airship
        for (qreal rx : {8.0, 12.0, 16.0}) a.line({{rx, 11.0}, {rx - (rx - 12.0) * 0.3, 15.0}}, 0.6, ink::leather);
        a.disc({12.0, 7.4}, 10.4, 5.2, QColor(220, 200, 150));
        a.p.save();
        QPainterPath envelope;
        envelope.addEllipse(QPointF(12.0, 7.4), 10.0, 4.8);
        a.p.setClipPath(envelope);
        for (qreal sx : {7.0, 12.0, 17.0}) a.line({{sx, 2.0}, {sx, 13.0}}, 1.4, a.pal.cloth);
        a.p.restore();
        a.poly({{6.4, 14.6}, {17.6, 14.6}, {16.0, 18.0}, {8.0, 18.0}}, ink::wood);
        a.line({{6.8, 15.8}, {17.2, 15.8}}, 0.7, ink::gold);
        a.line({{17.8, 16.2}, {20.2, 16.2}}, 0.8, ink::darkSteel);
        a.disc({20.6, 16.2}, 0.7, 2.0, ink::steel, 0.5);
        a.disc({2.0, 7.4}, 1.4, 2.6, a.pal.cloth.darker(120));
      },
      [](const Artist& a) {  // sailor
        weapon(a, {16.8, 13.4}, {17.2, 0.8}, Arm::Oar);
        Person m = withHands(soldier(Hat::SailorCap, Torso::Striped), {8.0, 15.4}, {16.8, 12.8});
        m.cloth = QColor(50, 80, 160);
        drawPerson(a, m);
      },
      [](const Artist& a) {  // marine
        Person m = withHands(soldier(Hat::Kettle, Torso::Armour), {7.3, 13.5}, {16.8, 11.4});
        m.cloth = QColor(40, 110, 130);
        drawPerson(a, m);
        weapon(a, {16.8, 12.4}, {18.6, 2.4}, Arm::Trident);
        shield(a, {6.4, 13.6}, Shield::Round, QColor(40, 110, 130), ink::white);
      },
      [](const Artist& a) {  // pirate
        Person m = withHands(soldier(Hat::Bandana), {7.6, 15.4}, {16.8, 11.6});
        m.cloth = QColor(240, 236, 220);
        drawPerson(a, m);
        a.line({{9.6, 4.8}, {14.6, 5.4}}, 0.6, ink::eye);
        a.disc({13.0, 6.0}, 0.9, 0.8, ink::eye, 0);
        a.line({{10.0, 15.4}, {13.6, 12.2}}, 1.2, ink::red);
        weapon(a, {16.8, 12.2}, {19.6, 2.6}, Arm::Cutlass);
      },
      [](const Artist& a) {  // pirate captain
        Person m = withHands(soldier(Hat::Tricorn, Torso::Coat), {7.6, 14.6}, {16.8, 11.0});
        m.cloth = QColor(170, 30, 40);
        m.beard = ink::black;
        drawPerson(a, m);
        a.curve({7.6, 14.6}, {5.0, 16.2}, {6.0, 17.4}, 0.8, ink::steel, false);
        a.limb({{16.8, 11.2}, {20.8, 8.8}}, 1.2, ink::darkSteel);
        a.box(16.0, 10.6, 1.6, 2.6, ink::wood, 0.5, 0.4);
      },
      [](const Artist& a) {  // warship
        a.line({{12.0, 1.0}, {12.0, 15.0}}, 1.2, ink::wood.darker(120));
        QPainterPath sail(QPointF(6.4, 3.6));
        sail.quadTo(12.0, 2.2, 17.6, 3.6);
        sail.quadTo(19.2, 8.0, 17.6, 12.4);
        sail.quadTo(12.0, 11.0, 6.4, 12.4);
        sail.quadTo(8.0, 8.0, 6.4, 3.6);
        a.shape(sail, ink::white, 0.8);
        a.line({{12.0, 4.4}, {12.0, 11.4}}, 1.3, a.pal.cloth);
        a.line({{7.8, 7.8}, {16.8, 7.8}}, 1.3, a.pal.cloth);
        a.poly({{12.6, 0.8}, {16.4, 1.8}, {12.6, 2.8}}, a.pal.cloth, 0.5);
        a.poly({{1.4, 13.4}, {22.6, 13.4}, {19.4, 19.0}, {4.6, 19.0}}, ink::wood);
        a.line({{2.6, 15.4}, {21.4, 15.4}}, 0.8, ink::gold);
        for (qreal px : {7.0, 11.0, 15.0}) a.dot({px, 17.2}, 0.7, ink::eye);
      },
      [](const Artist& a) {  // harpooner
        a.p.setPen(QPen(QColor(210, 200, 160), 0.8));
        a.p.setBrush(Qt::NoBrush);
        a.p.drawEllipse(QPointF(7.0, 17.0), 2.6, 1.6);
        Person m = withHands(soldier(Hat::Cap), {9.6, 9.0}, {15.6, 7.0});
        m.hatColour = ink::red;
        m.cloth = QColor(240, 200, 50);
        drawPerson(a, m);
        weapon(a, {9.6, 11.0}, {21.8, 1.4}, Arm::Harpoon);
        a.curve({9.0, 11.6}, {6.4, 14.0}, {7.0, 15.4}, 0.7, QColor(210, 200, 160), false);
        a.dot({9.6, 9.6}, 1.0, ink::skin);
      },
      [](const Artist& a) {  // merfolk
        const QColor tail(40, 170, 160);
        QPainterPath body(QPointF(9.4, 14.0));
        body.lineTo(14.6, 14.0);
        body.quadTo(15.4, 18.8, 11.6, 19.6);
        body.quadTo(8.4, 20.2, 6.4, 18.6);
        body.lineTo(8.8, 17.6);
        body.quadTo(9.4, 16.6, 9.4, 14.0);
        a.shape(body, tail);
        a.poly({{6.6, 18.6}, {3.2, 16.0}, {4.6, 19.0}, {2.8, 21.6}}, tail.lighter(120));
        Person m = withHands(soldier(Hat::Hair, Torso::Bare), {7.2, 12.4}, {16.8, 12.4});
        m.legs = false;
        m.hatColour = QColor(40, 120, 110);
        drawPerson(a, m);
        weapon(a, {16.8, 14.0}, {17.8, 1.6}, Arm::Trident, ink::gold);
        a.dot({16.8, 12.4}, 1.0, ink::skin);
      },
  };
}

Person caster(Hat hat, const QColor& robe, const QColor& hatColour = QColor()) {
  Person m = soldier(hat, Torso::Robe);
  m.cloth = robe;
  m.hatColour = hatColour;
  return m;
}

// Monks, priests and spellcasters.
std::vector<Draw> casters() {
  return {
      [](const Artist& a) {  // monk
        drawPerson(a, withHands(caster(Hat::Bald, QColor(230, 140, 40)), {8.2, 13.0}, {15.8, 10.4}));
        weapon(a, {8.2, 13.6}, {21.8, 5.0}, Arm::Quarterstaff);
        a.dot({8.2, 13.0}, 1.0, ink::skin);
        a.dot({15.8, 10.4}, 1.0, ink::skin);
      },
      [](const Artist& a) {  // priest
        drawPerson(a, withHands(caster(Hat::Mitre, ink::white), {8.0, 14.4}, {17.0, 12.4}));
        weapon(a, {17.0, 13.2}, {17.0, 1.6}, Arm::CrossStaff);
      },
      [](const Artist& a) {  // healer
        drawPerson(a, withHands(caster(Hat::Hood, QColor(236, 232, 214), QColor(236, 232, 214)), {8.0, 12.2}, {16.0, 12.2}));
        a.box(10.8, 10.0, 2.4, 1.0, ink::red, 0);
        a.box(11.5, 9.3, 1.0, 2.4, ink::red, 0);
        a.disc({12.0, 16.6}, 2.8, 2.2, QColor(150, 240, 150, 200), 0);
        a.poly({{12.0, 14.6}, {14.0, 16.6}, {12.0, 18.6}, {10.0, 16.6}}, QColor(80, 200, 90), 0.5);
      },
      [](const Artist& a) {  // fire mage
        drawPerson(a, withHands(caster(Hat::Pointed, QColor(200, 50, 40), QColor(160, 30, 30)), {8.0, 14.6}, {17.4, 9.0}));
        a.disc({18.8, 5.8}, 3.0, 3.0, QColor(250, 120, 30));
        a.disc({19.0, 6.2}, 1.7, 1.7, QColor(255, 220, 80), 0);
      },
      [](const Artist& a) {  // frost mage
        drawPerson(a, withHands(caster(Hat::Hood, QColor(110, 170, 230), QColor(70, 120, 200)), {8.0, 14.6}, {17.2, 13.6}));
        weapon(a, {17.2, 14.4}, {17.2, 2.4}, Arm::Staff, QColor(170, 230, 255));
        a.spokes({17.2, 3.6}, 3.2, 3, 0.7, ink::white);
      },
      [](const Artist& a) {  // storm mage
        drawPerson(a, withHands(caster(Hat::Pointed, QColor(60, 60, 120), QColor(40, 40, 90)), {8.0, 14.6}, {17.0, 8.6}));
        a.poly({{20.6, 0.8}, {17.6, 5.2}, {19.4, 5.2}, {16.8, 9.2}, {22.0, 3.8}, {20.0, 3.8}, {22.4, 0.8}}, QColor(255, 230, 60), 0.6);
      },
      [](const Artist& a) {  // necromancer
        Person m = withHands(caster(Hat::Hood, QColor(50, 44, 60), QColor(40, 34, 50)), {8.0, 14.6}, {16.8, 13.4});
        m.skin = QColor(200, 206, 190);
        drawPerson(a, m);
        a.dot({11.2, 6.6}, 0.5, QColor(120, 255, 120));
        a.dot({12.8, 6.6}, 0.5, QColor(120, 255, 120));
        weapon(a, {16.8, 14.0}, {17.2, 2.4}, Arm::SkullStaff, QColor(60, 220, 80));
      },
      [](const Artist& a) {  // shaman
        Person m = withHands(soldier(Hat::Feathers, Torso::Tunic), {6.8, 11.6}, {17.0, 13.0});
        m.cloth = QColor(160, 110, 60);
        m.skin = QColor(200, 140, 100);
        drawPerson(a, m);
        for (int i = 0; i < 3; ++i) a.line({{10.0 + i * 2.0, 16.8}, {10.0 + i * 2.0, 17.6}}, 0.8, ink::leather);
        a.disc({6.0, 11.4}, 2.6, 3.0, QColor(220, 190, 140), 0.9);
        a.line({{6.0, 8.6}, {6.0, 14.2}}, 0.6, ink::red);
        weapon(a, {17.0, 13.6}, {18.0, 3.0}, Arm::Staff, ink::red);
      },
      [](const Artist& a) {  // druid
        drawPerson(a, withHands(caster(Hat::Antlers, QColor(80, 140, 60), QColor(60, 110, 50)), {8.0, 14.6}, {16.8, 13.4}));
        a.curve({16.8, 20.4}, {17.8, 8.0}, {16.4, 3.8}, 1.1, ink::wood);
        a.curve({16.4, 3.8}, {18.8, 1.6}, {19.0, 4.0}, 1.1, ink::wood);
        for (QPointF leaf : {QPointF(19.8, 5.6), QPointF(15.0, 6.2), QPointF(18.6, 8.4)}) a.disc(leaf, 1.2, 0.8, QColor(110, 200, 70), 0.5);
        a.dot({16.8, 13.4}, 1.0, ink::skin);
      },
      [](const Artist& a) {  // witch
        a.limb({{4.0, 19.6}, {19.0, 9.6}}, 1.1, ink::wood);
        a.poly({{17.4, 10.6}, {22.6, 6.4}, {22.8, 9.2}, {21.4, 11.8}}, QColor(220, 180, 80), 0.6);
        Person m = withHands(caster(Hat::Pointed, QColor(80, 40, 110), ink::black), {8.6, 16.4}, {15.4, 12.0});
        m.skin = QColor(160, 210, 130);
        drawPerson(a, m);
        a.poly({{12.0, 6.0}, {14.6, 6.8}, {12.0, 7.2}}, QColor(160, 210, 130), 0.5);
      },
      [](const Artist& a) {  // sage
        Person m = withHands(caster(Hat::Hair, QColor(110, 120, 150), ink::white), {9.6, 14.0}, {16.8, 13.4});
        m.beard = ink::white;
        drawPerson(a, m);
        weapon(a, {16.8, 14.0}, {17.2, 2.4}, Arm::Staff, QColor(90, 140, 255));
        a.box(6.2, 12.4, 4.6, 3.6, QColor(140, 60, 40), 0.6, 0.4);
        a.line({{8.5, 12.6}, {8.5, 15.8}}, 0.6, ink::gold);
      },
      [](const Artist& a) {  // paladin
        Person m = withHands(soldier(Hat::Halo, Torso::Armour), {7.3, 13.5}, {16.8, 12.6});
        m.hatColour = QColor(230, 200, 110);
        m.cloth = ink::white;
        drawPerson(a, m);
        weapon(a, {16.8, 13.2}, {18.4, 3.6}, Arm::Hammer, ink::gold);
        a.disc({6.4, 13.6}, 3.4, 3.4, ink::gold, 0.8);
        a.spokes({6.4, 13.6}, 2.2, 4, 0.6, ink::white);
        a.dot({6.4, 13.6}, 1.0, ink::white);
      },
  };
}

// Wild beasts.
std::vector<Draw> beasts() {
  return {
      [](const Artist& a) {  // wolf
        wolf(a, QColor(150, 150, 160));
      },
      [](const Artist& a) {  // bear
        const QColor fur(120, 76, 40);
        beastBody(a, {{11.0, 13.6}, 8.0, 5.2, {5.4, 7.4, 15.0, 17.0}, 2.8, fur, fur.darker(150)});
        a.disc({18.6, 11.4}, 3.6, 3.2, fur);
        a.disc({21.4, 12.4}, 1.8, 1.3, fur.lighter(130));
        a.dot({22.6, 12.0}, 0.7, ink::eye);
        a.disc({17.2, 8.4}, 1.3, 1.3, fur);
        a.dot({19.4, 10.4}, 0.55, ink::eye);
      },
      [](const Artist& a) {  // tiger
        const QColor fur(236, 140, 40);
        a.curve({4.6, 12.4}, {1.0, 10.0}, {1.8, 5.6}, 1.4, fur);
        beastBody(a, {{10.6, 14.0}, 7.0, 3.2, {5.6, 7.2, 14.6, 16.2}, 1.8, fur, ink::white});
        a.p.save();
        QPainterPath clip;
        clip.addEllipse(QPointF(10.6, 14.0), 6.6, 2.8);
        a.p.setClipPath(clip);
        for (qreal sx : {6.0, 8.6, 11.2, 13.8}) a.line({{sx, 10.6}, {sx - 1.0, 14.8}}, 1.0, ink::black);
        a.p.restore();
        a.disc({18.4, 11.0}, 3.6, 3.2, fur);
        a.disc({20.6, 12.4}, 1.8, 1.4, ink::white);
        a.poly({{16.0, 8.8}, {16.4, 6.8}, {17.8, 8.0}}, fur, 0.5);
        a.line({{17.4, 8.4}, {18.0, 10.0}}, 0.7, ink::black);
        a.dot({19.4, 10.4}, 0.6, QColor(60, 160, 60));
        a.dot({22.0, 12.2}, 0.6, ink::eye);
      },
      [](const Artist& a) {  // boar
        const QColor hide(96, 70, 54);
        beastBody(a, {{10.6, 14.6}, 7.0, 4.0, {5.6, 7.4, 14.0, 15.6}, 1.8, hide, ink::black});
        for (int i = 0; i < 6; ++i) a.line({{5.0 + i * 1.8, 11.0 - (i == 3 ? 0.4 : 0.0)}, {5.6 + i * 1.8, 9.0}}, 0.9, hide.darker(140));
        a.poly({{15.0, 11.2}, {17.6, 10.8}, {22.2, 13.6}, {22.0, 16.2}, {16.4, 17.4}}, hide);
        a.disc({22.0, 14.8}, 0.9, 1.5, QColor(200, 150, 140));
        a.curve({19.8, 16.0}, {21.6, 15.8}, {21.0, 13.0}, 0.9, ink::bone);
        a.poly({{15.8, 11.4}, {16.2, 9.0}, {17.6, 10.8}}, hide, 0.5);
        a.dot({18.4, 12.6}, 0.55, QColor(220, 40, 40));
      },
      [](const Artist& a) {  // eagle
        const QColor feathers(110, 70, 40);
        a.pair([&] { wing(a, {11.0, 9.0}, {0.8, 3.0}, -1, feathers, true); });
        a.poly({{10.0, 15.0}, {14.0, 15.0}, {15.4, 19.4}, {8.6, 19.4}}, feathers.lighter(110));
        a.disc({12.0, 11.6}, 3.0, 4.6, feathers);
        a.disc({12.0, 6.2}, 2.5, 2.5, ink::white);
        a.poly({{11.0, 7.2}, {13.0, 7.2}, {12.0, 9.4}}, ink::gold, 0.5);
        a.dot({11.0, 5.8}, 0.5, ink::eye);
        a.dot({13.0, 5.8}, 0.5, ink::eye);
        a.line({{10.4, 16.4}, {10.0, 18.4}}, 0.8, ink::gold);
        a.line({{13.6, 16.4}, {14.0, 18.4}}, 0.8, ink::gold);
      },
      [](const Artist& a) {  // giant spider
        const QColor shell(60, 50, 70);
        for (int s : {-1, 1})
          for (int i = 0; i < 4; ++i) {
            const qreal y = 11.0 + i * 1.6;
            a.limb({{12.0 + s * 2.0, y}, {12.0 + s * (6.6 + (i == 1 || i == 2 ? 1.0 : 0.0)), y - 4.0 + i * 1.4},
                    {12.0 + s * (9.2 + (i == 1 || i == 2 ? 1.2 : 0.0)), y + 2.6 + i * 1.4}},
                   1.0, shell.lighter(130));
          }
        a.disc({12.0, 15.4}, 4.4, 4.0, shell);
        a.poly({{12.0, 13.0}, {13.2, 15.2}, {12.0, 17.6}, {10.8, 15.2}}, ink::red, 0.4);
        a.disc({12.0, 10.2}, 3.0, 2.4, shell.lighter(115));
        for (qreal ex : {10.8, 13.2}) a.dot({ex, 9.6}, 0.7, QColor(240, 50, 50));
        for (qreal ex : {11.4, 12.6}) a.dot({ex, 8.6}, 0.45, QColor(240, 50, 50));
      },
      [](const Artist& a) {  // scorpion, tail curled over its back
        const QColor shell(200, 110, 40);
        for (int i = 0; i < 4; ++i) a.limb({{7.4 + i * 2.4, 17.0}, {6.6 + i * 2.4, 19.2}, {6.0 + i * 2.4, 21.0}}, 0.8, shell.darker(125));
        a.limb({{15.0, 17.2}, {18.0, 17.6}}, 1.1, shell.darker(115));
        a.poly({{17.6, 16.6}, {22.4, 16.4}, {20.0, 17.6}, {22.4, 18.8}, {17.6, 18.6}}, shell.darker(115), 0.6);
        const QPointF tail[] = {{5.0, 15.6}, {3.4, 13.0}, {3.0, 10.2}, {4.0, 7.6}, {6.2, 5.8}, {8.8, 5.2}};
        for (int i = 5; i >= 0; --i) a.disc(tail[i], 2.3 - i * 0.18, 2.3 - i * 0.18, shell);
        a.poly({{9.8, 4.6}, {12.4, 7.4}, {9.4, 6.6}}, ink::black, 0.5);
        a.disc({11.0, 16.4}, 6.4, 2.6, shell);
        for (qreal sx : {8.0, 10.6, 13.2}) a.line({{sx, 14.4}, {sx, 18.4}}, 0.6, shell.darker(150));
        a.limb({{16.0, 15.4}, {18.4, 12.8}}, 1.3, shell);
        a.poly({{17.6, 12.8}, {23.0, 10.6}, {20.4, 12.6}, {23.0, 14.2}, {18.2, 14.0}}, shell, 0.6);
        a.dot({16.4, 15.2}, 0.55, ink::eye);
      },
      [](const Artist& a) {  // great ape
        const QColor fur(70, 60, 60);
        for (int s : {-1, 1}) a.limb({{12.0 + s * 2.4, 14.0}, {12.0 + s * 3.0, 20.4}}, 2.4, fur);
        a.disc({12.0, 12.0}, 5.2, 5.0, fur);
        for (int s : {-1, 1}) {
          a.limb({{12.0 + s * 4.0, 9.0}, {12.0 + s * 7.6, 13.4}, {12.0 + s * 7.6, 20.2}}, 2.6, fur);
          a.dot({12.0 + s * 7.6, 20.2}, 1.3, fur.darker(140));
        }
        a.disc({12.0, 13.0}, 2.8, 3.0, QColor(110, 100, 100), 0);
        a.disc({12.0, 6.2}, 3.2, 3.0, fur);
        a.disc({12.0, 7.0}, 2.2, 1.8, QColor(150, 130, 120));
        for (qreal ex : {11.0, 13.0}) a.dot({ex, 6.0}, 0.5, ink::eye);
      },
  };
}

// Monsters and the undead.
std::vector<Draw> monsters() {
  return {
      [](const Artist& a) {  // golem
        const QColor stone(150, 140, 130);
        for (qreal lx : {8.0, 13.0}) a.box(lx, 15.0, 3.4, 6.0, stone.darker(115), 0.8, 0.6);
        for (qreal ax : {3.4, 17.2}) a.box(ax, 7.8, 3.6, 9.0, stone.darker(110), 0.8, 1.0);
        a.box(6.6, 6.6, 10.8, 9.8, stone, 0.8, 1.2);
        a.box(9.2, 2.0, 5.6, 5.0, stone.lighter(110), 0.8, 1.0);
        a.line({{10.4, 4.4}, {13.6, 4.4}}, 1.0, QColor(80, 220, 255));
        a.line({{8.6, 9.0}, {10.4, 11.4}, {9.6, 13.4}}, 0.6, stone.darker(160));
        a.poly({{12.0, 9.6}, {13.4, 11.4}, {12.0, 13.2}, {10.6, 11.4}}, QColor(80, 220, 255), 0.4);
      },
      [](const Artist& a) {  // slime
        const QColor goo(90, 200, 70);
        QPainterPath blob(QPointF(3.0, 20.4));
        blob.cubicTo(2.0, 14.0, 7.0, 5.0, 12.0, 5.0);
        blob.cubicTo(17.0, 5.0, 22.0, 14.0, 21.0, 20.4);
        blob.closeSubpath();
        a.shape(blob, goo, 0.9);
        a.disc({8.6, 9.6}, 1.4, 2.2, goo.lighter(150), 0);
        for (qreal ex : {9.6, 14.4}) {
          a.disc({ex, 13.0}, 1.5, 1.9, ink::white, 0.5);
          a.dot({ex + 0.3, 13.4}, 0.8, ink::eye);
        }
        a.curve({10.0, 17.0}, {12.0, 18.6}, {14.0, 17.0}, 0.8, goo.darker(170), false);
      },
      [](const Artist& a) {  // skeleton
        const auto bone = [&](QPointF p1, QPointF p2) { a.limb({p1, p2}, 1.1, ink::bone); };
        bone({10.4, 15.0}, {10.0, 20.8});
        bone({13.6, 15.0}, {14.0, 20.8});
        a.line({{12.0, 8.6}, {12.0, 15.0}}, 1.2, ink::bone.darker(150));
        a.line({{12.0, 8.6}, {12.0, 15.0}}, 0.6, ink::bone);
        for (int i = 0; i < 3; ++i) a.curve({9.2 + i * 0.3, 9.6 + i * 1.6}, {12.0, 8.6 + i * 1.6}, {14.8 - i * 0.3, 9.6 + i * 1.6}, 0.7, ink::bone);
        a.disc({12.0, 15.0}, 2.4, 1.0, ink::bone, 0.6);
        bone({9.4, 9.0}, {7.2, 14.0});
        bone({14.6, 9.0}, {17.0, 11.8});
        weapon(a, {17.0, 12.4}, {20.2, 3.6}, Arm::Sword, QColor(170, 150, 120));
        shield(a, {6.4, 14.4}, Shield::Buckler, QColor(120, 90, 60), ink::darkSteel);
        a.disc({12.0, 5.4}, 2.9, 2.8, ink::bone);
        for (qreal ex : {10.9, 13.1}) a.dot({ex, 5.4}, 0.8, ink::eye);
        a.line({{11.0, 7.6}, {13.0, 7.6}}, 0.6, ink::eye);
      },
      [](const Artist& a) {  // ghost
        const QColor sheet(220, 236, 250, 235);
        QPainterPath path(QPointF(5.6, 19.6));
        path.cubicTo(4.0, 12.0, 6.0, 2.6, 12.0, 2.6);
        path.cubicTo(18.0, 2.6, 20.0, 12.0, 18.4, 19.6);
        for (int i = 0; i < 4; ++i) path.quadTo(17.0 - i * 3.2, 16.8 + (i % 2) * 1.2, 15.4 - i * 3.2, 19.6);
        path.closeSubpath();
        for (int s : {-1, 1}) a.limb({{12.0 + s * 4.6, 10.6}, {12.0 + s * 8.4, 7.6}}, 2.0, sheet);
        a.shape(path, sheet, 0.9);
        for (qreal ex : {10.0, 14.0}) a.disc({ex, 8.4}, 1.1, 1.6, ink::eye, 0);
        a.disc({12.0, 12.4}, 1.2, 1.6, ink::eye, 0);
      },
      [](const Artist& a) {  // demon
        const QColor hide(200, 50, 50);
        a.pair([&] { wing(a, {10.6, 9.6}, {1.0, 2.6}, -1, QColor(110, 30, 40), false); });
        a.curve({13.6, 16.4}, {19.0, 20.0}, {20.6, 16.4}, 0.9, hide);
        Person m = withHands(soldier(Hat::Horned, Torso::Bare), {7.6, 14.8}, {16.4, 12.8});
        m.skin = hide;
        drawPerson(a, m);
        a.shape(dome({12.0, 6.0}, 2.9, 0.0), QColor(40, 30, 30), 0.4);
        for (qreal ex : {11.0, 13.0}) a.dot({ex, 6.4}, 0.55, QColor(255, 230, 60));
        weapon(a, {16.4, 14.0}, {17.4, 1.4}, Arm::Trident, ink::black);
      },
      [](const Artist& a) {  // lizardman
        const QColor scales(80, 170, 80);
        a.curve({13.0, 15.6}, {18.4, 18.0}, {21.6, 20.0}, 2.0, scales);
        Person m = withHands(soldier(Hat::Bald, Torso::Bare), {7.4, 13.6}, {16.6, 12.6});
        m.skin = scales;
        drawPerson(a, m);
        a.poly({{12.6, 4.4}, {16.6, 5.6}, {16.2, 7.4}, {12.8, 7.6}}, scales, 0.6);
        a.dot({13.0, 5.0}, 0.6, QColor(240, 200, 40));
        a.box(10.6, 9.6, 2.8, 5.0, QColor(220, 210, 120), 0, 1.2);
        weapon(a, {16.6, 13.2}, {16.6, 1.0}, Arm::Spear);
        shield(a, {6.6, 13.6}, Shield::Round, QColor(150, 110, 60), ink::bone);
      },
      [](const Artist& a) {  // troll
        a.scaled({12.0, 21.0}, 1.06, [&] {
          Person m = withHands(soldier(Hat::Bald, Torso::Bare), {7.0, 16.2}, {17.6, 14.6});
          m.skin = QColor(110, 140, 150);
          drawPerson(a, m);
          a.disc({12.8, 7.0}, 1.2, 0.9, QColor(90, 120, 130));
          a.dot({11.0, 5.4}, 0.55, QColor(250, 220, 40));
          a.dot({13.0, 5.4}, 0.55, QColor(250, 220, 40));
          a.line({{11.2, 8.0}, {11.0, 7.0}}, 0.6, ink::bone);
          weapon(a, {7.0, 17.0}, {3.0, 3.6}, Arm::Club, QColor(120, 90, 60));
          a.dot({7.0, 16.2}, 1.0, QColor(110, 140, 150));
        });
      },
      [](const Artist& a) {  // sea serpent
        const QColor scales(40, 120, 170);
        for (qreal cx : {5.6, 12.6}) {
          QPainterPath coil(QPointF(cx - 3.0, 18.6));
          coil.cubicTo(cx - 3.0, 10.8, cx + 3.0, 10.8, cx + 3.0, 18.6);
          a.p.setBrush(Qt::NoBrush);
          a.p.setPen(QPen(scales.darker(170), 3.6, Qt::SolidLine, Qt::FlatCap));
          a.p.drawPath(coil);
          a.p.setPen(QPen(scales, 2.6, Qt::SolidLine, Qt::FlatCap));
          a.p.drawPath(coil);
        }
        a.curve({18.6, 18.8}, {18.0, 10.0}, {17.6, 7.0}, 2.8, scales);
        a.poly({{14.6, 5.4}, {17.2, 3.0}, {22.8, 5.0}, {22.6, 7.4}, {17.6, 8.6}}, scales);
        a.poly({{15.0, 4.2}, {14.4, 1.2}, {17.0, 3.0}}, QColor(230, 160, 60), 0.5);
        a.line({{19.8, 7.2}, {22.4, 6.4}}, 0.6, ink::eye);
        a.dot({18.6, 4.8}, 0.6, QColor(250, 220, 40));
        for (int i = 0; i < 3; ++i) a.curve({2.0 + i * 7.0, 19.6}, {4.0 + i * 7.0, 18.0}, {6.0 + i * 7.0, 19.6}, 0.9, QColor(200, 230, 250), false);
      },
  };
}

struct Group {
  Palette palette;
  std::vector<Draw> figures;  // picture n is figures[n - 1]; picture 0 stays blank
};

std::vector<Group> groups() {
  return {
      {{QColor(20, 30, 56), QColor(60, 110, 190), QColor(70, 120, 200)}, infantry()},
      {{QColor(56, 20, 18), QColor(196, 64, 48), QColor(190, 70, 54)}, mountedAndSea()},
      {{QColor(40, 20, 60), QColor(140, 80, 200), QColor(130, 80, 180)}, casters()},
      {{QColor(40, 30, 16), QColor(110, 160, 60), QColor(120, 90, 50)}, beasts()},
      {{QColor(16, 16, 20), QColor(70, 70, 84), QColor(90, 90, 100)}, monsters()},
  };
}

// The oval the figure stands on, in the group's colour.
void stand(const Artist& a) {
  a.disc({12.0, 21.2}, 8.6, 2.0, a.pal.stand, 0.8);
  a.line({{6.0, 20.2}, {18.0, 20.2}}, 0.6, a.pal.stand.lighter(140));
}

// Puts a one-pixel outline of the given colour around everything drawn.
QImage outlined(const QImage& art, const QColor& colour) {
  QImage out(art.size(), QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  for (int y = 0; y < art.height(); ++y) {
    for (int x = 0; x < art.width(); ++x) {
      int alpha = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx;
          const int ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= art.width() || ny >= art.height()) continue;
          const int a = qAlpha(art.pixel(nx, ny));
          alpha = std::max(alpha, (dx != 0 && dy != 0) ? a * 2 / 3 : a);  // softer at the corners
        }
      }
      QColor c = colour;
      c.setAlpha(alpha);
      out.setPixelColor(x, y, c);
    }
  }
  QPainter p(&out);
  p.drawImage(0, 0, art);
  return out;
}

QImage blank() {
  QImage image(kSize, kSize, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

QImage picture(const Group& g, const Draw& draw) {
  QImage art(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
  art.fill(Qt::transparent);
  {
    QPainter p(&art);
    p.setRenderHint(QPainter::Antialiasing);
    const Artist a(p, g.palette);
    stand(a);
    draw(a);
  }
  return outlined(art, g.palette.outline).convertToFormat(QImage::Format_ARGB32);
}

// All pictures of a group, blank first.
std::vector<QImage> pictures(const Group& g) {
  std::vector<QImage> list{blank()};
  for (const Draw& d : g.figures) list.push_back(picture(g, d));
  return list;
}

int writeFolder(const QString& folder) {
  const std::vector<Group> all = groups();
  for (std::size_t l = 0; l < all.size(); ++l) {
    const QString dir = QStringLiteral("%1/list%2").arg(folder).arg(l + 1);
    if (!QDir().mkpath(dir)) return 1;
    const std::vector<QImage> list = pictures(all[l]);
    for (std::size_t n = 0; n < list.size(); ++n)
      if (!list[n].save(QStringLiteral("%1/%2.png").arg(dir).arg(n))) return 1;
  }
  return 0;
}

// Every picture at 4x and at 1x on the plain and the checked button colours.
int writeSheet(const QString& file) {
  constexpr int perRow = 11, cellW = 104, cellH = 136;
  const std::vector<Group> all = groups();
  int rows = 0;
  for (const Group& g : all) rows += static_cast<int>((g.figures.size() + perRow) / perRow);
  QImage sheet(perRow * cellW, rows * cellH, QImage::Format_ARGB32);
  sheet.fill(QColor(250, 250, 250));
  QPainter p(&sheet);
  QFont font = p.font();
  font.setPixelSize(12);
  p.setFont(font);
  int row = 0;
  for (std::size_t l = 0; l < all.size(); ++l) {
    const std::vector<QImage> list = pictures(all[l]);
    for (std::size_t n = 0; n < list.size(); ++n) {
      const int col = static_cast<int>(n) % perRow;
      const int x = col * cellW + 4;
      const int y = (row + static_cast<int>(n) / perRow) * cellH + 4;
      p.fillRect(x, y, 96, 96, QColor(212, 212, 212));
      p.drawImage(QRect(x, y, 96, 96), list[n]);
      p.fillRect(x, y + 100, 28, 28, QColor(212, 212, 212));
      p.drawImage(x + 2, y + 102, list[n]);
      p.fillRect(x + 32, y + 100, 28, 28, QColor(90, 150, 220));
      p.drawImage(x + 34, y + 102, list[n]);
      p.setPen(Qt::black);
      p.drawText(QRect(x + 62, y + 100, 36, 28), Qt::AlignCenter, QStringLiteral("%1/%2").arg(l + 1).arg(n));
    }
    row += static_cast<int>((list.size() + perRow - 1) / perRow);
  }
  p.end();
  return sheet.save(file) ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  const QStringList args = QGuiApplication::arguments();
  if (args.size() == 3 && args[1] == QLatin1String("--sheet")) return writeSheet(args[2]);
  if (args.size() == 2) return writeFolder(args[1]);
  QTextStream(stderr) << "usage: draw-troop-pictures <out-folder> | --sheet <sheet.png>\n";
  return 2;
}
