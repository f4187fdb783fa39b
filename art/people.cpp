/*
 * Draws humanoid figures from a Person description. frameOf picks body measurements for a standing
 * or a mounted figure. drawPerson paints legs, torso, arms, hands and finally the head through
 * drawHead, which paints the face, an optional beard and then the hat via drawHat. soldier,
 * withHands, rider and caster set Person fields and return the result by value, so the figure code
 * chains them and hands the result to drawPerson. dome is a path helper shared by the caps and
 * helmets here and by the figure code.
 */
#include "art/people.h"

#include <QList>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QtMath>

#include <cmath>

namespace troop_art {

Frame frameOf(const Person& m)
{
    // Every value in the mounted frame is smaller than its standing counterpart.
    return m.mounted ? Frame{4.4, 2.3, 7.0, 11.8, 16.2, 2.6, 2.1} : Frame{6.0, 2.7, 9.0, 15.0, 21.0, 3.2, 2.6};
}

// Makes a half-disc over c with straight sides running to c.y() + down. Because the lineTo ends
// exactly where the arc at angle 0 begins, arcTo adds no joining segment. The 180-degree sweep
// passes over the top to (c.x() - r, c.y()). With a negative down, the closing edge lies above the
// centre line.
QPainterPath dome(QPointF c, qreal r, qreal down)
{
    QPainterPath path;
    path.moveTo(c.x() + r, c.y() + down);
    path.lineTo(c.x() + r, c.y());
    path.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 0, 180);
    path.lineTo(c.x() - r, c.y() + down);
    path.closeSubpath();
    return path;
}

namespace {

void drawHat(const Artist& a, const Person& m, const Frame& f)
{
    // Every hat is placed relative to the head centre and radius of the given frame, so it fits
    // standing and mounted figures alike.
    const QPointF c(m.x, f.hy);
    const qreal r = f.hr;
    // Each hat's own default colour is passed to either, together with m.hatColour.
    const auto colour = [&](const QColor& usual) { return either(m.hatColour, usual); };
    switch (m.hat) {
    case Hat::Bald:
    // Bald draws nothing. The Antlers case below draws only the antlers, because the hood under
    // them also comes from drawHead.
    case Hat::Hood:  // drawn with the head
        break;
    case Hat::Hair:
    case Hat::Headband:
    case Hat::Halo:
        // Hair, Headband and Halo share one hair dome whose sides end 0.8 above the centre, and
        // then add their own extra.
        a.shape(dome(c, r + 0.2, -0.8), colour(ink::hair), 0.5);
        if (m.hat == Hat::Headband)
            a.line({{c.x() - r, c.y() - 0.9}, {c.x() + r, c.y() - 0.9}}, 1.0, ink::red);
        if (m.hat == Hat::Halo) {
            // The halo ring is centred r + 1.0 above the head centre, above the hair.
            a.ring({c.x(), c.y() - r - 1.0}, r + 0.3, 0.9, 0.9, ink::gold);
        }
        break;
    case Hat::Cap:
    case Hat::SailorCap:
        // Cap defaults to brown and SailorCap to white. Then comes either a navy band or a peak
        // that reaches r + 1.4 to the right.
        a.shape(dome(c, r + 0.3, -0.6), colour(m.hat == Hat::Cap ? QColor(150, 96, 48) : ink::white), 0.6);
        if (m.hat == Hat::SailorCap)
            a.line({{c.x() - r - 0.2, c.y() - 0.7}, {c.x() + r + 0.2, c.y() - 0.7}}, 0.9, QColor(40, 60, 120));
        else
            a.line({{c.x(), c.y() - 0.7}, {c.x() + r + 1.4, c.y() - 0.4}}, 0.9,
                   colour(QColor(150, 96, 48)).darker(140));
        break;
    case Hat::Helmet:
    case Hat::Plume:
    case Hat::Horned:
        // The plume and horns are drawn before the steel dome so the helmet covers their roots.
        // Only the plume goes through colour(); the helmet is always steel.
        if (m.hat == Hat::Plume)
            a.curve({c.x(), c.y() - r}, {c.x() - 1, c.y() - r - 2.5}, {c.x() - 3.4, c.y() - r - 0.8}, 1.4,
                    colour(ink::red));
        if (m.hat == Hat::Horned) {
            for (int s : {-1, 1})
                a.curve({c.x() + s * (r - 0.4), c.y() - 1.2}, {c.x() + s * (r + 1.8), c.y() - 1.4},
                        {c.x() + s * (r + 1.4), c.y() - r - 1.6}, 1.1, ink::bone);
        }
        a.shape(dome(c, r + 0.3, 0.2), ink::steel, 0.6);
        a.line({{c.x(), c.y() - 0.2}, {c.x(), c.y() + 1.2}}, 0.8, ink::darkSteel);
        break;
    case Hat::GreatHelm:
        // The box runs from r + 0.3 above the centre to r + 0.6 below it (the height is 2r + 0.9),
        // so it encloses the whole face. A dark visor slit sits just above the centre.
        a.box(c.x() - r - 0.3, c.y() - r - 0.3, 2 * r + 0.6, 2 * r + 0.9, ink::steel, 0.6, 1.2);
        a.line({{c.x() - r + 0.4, c.y() - 0.1}, {c.x() + r - 0.4, c.y() - 0.1}}, 0.9, ink::eye);
        a.line({{c.x(), c.y() + 0.8}, {c.x(), c.y() + 1.8}}, 0.6, ink::darkSteel);
        break;
    case Hat::Kettle:
        a.shape(dome(c, r, 0.0), ink::steel, 0.6);
        // The brim reaches 1.3 beyond the head on each side.
        a.line({{c.x() - r - 1.3, c.y() - 0.2}, {c.x() + r + 1.3, c.y() - 0.2}}, 1.1, ink::darkSteel);
        break;
    case Hat::Bandana: {
        const QColor band = colour(ink::red);
        a.shape(dome(c, r + 0.2, -0.7), band, 0.5);
        // Two tails hang off the left side, followed by three white dots across the crown.
        a.line({{c.x() - r, c.y() - 1.0}, {c.x() - r - 1.6, c.y() + 0.6}}, 0.9, band);
        a.line({{c.x() - r, c.y() - 1.0}, {c.x() - r - 1.0, c.y() + 1.6}}, 0.9, band);
        for (int i = 0; i < 3; ++i)
            a.dot({c.x() - 1.2 + i * 1.3, c.y() - r + 1.0}, 0.35, ink::white);
        break;
    }
    case Hat::Tricorn:
        // A five-point shape whose wings reach 2.0 beyond the head, trimmed in gold through the
        // same low middle point.
        a.poly({{c.x() - r - 2.0, c.y() - 0.6},
                {c.x() - r + 0.4, c.y() - r - 1.4},
                {c.x() + r - 0.4, c.y() - r - 1.4},
                {c.x() + r + 2.0, c.y() - 0.6},
                {c.x(), c.y() - 1.6}},
               colour(ink::black), 0.6);
        a.line({{c.x() - r - 1.7, c.y() - 0.7}, {c.x(), c.y() - 1.6}, {c.x() + r + 1.7, c.y() - 0.7}}, 0.6, ink::gold);
        a.dot({c.x(), c.y() - r - 0.1}, 0.75, ink::white);
        break;
    case Hat::Pointed: {
        const QColor hat = colour(QColor(60, 60, 160));
        // The tip leans right, to c.x() + 3.6. The brim ellipse spans r + 1.8 to each side.
        a.poly({{c.x() - r + 0.2, c.y() - 1.5},
                {c.x() + 0.6, c.y() - r - 2.6},
                {c.x() + 3.6, c.y() - r - 2.9},
                {c.x() + 1.4, c.y() - r - 1.7},
                {c.x() + r - 0.2, c.y() - 1.5}},
               hat, 0.6);
        a.disc({c.x(), c.y() - 1.4}, r + 1.8, 0.85, hat, 0.6);
        a.line({{c.x() - r + 0.4, c.y() - 2.1}, {c.x() + r - 0.4, c.y() - 2.1}}, 0.7, ink::gold);
        break;
    }
    case Hat::Mitre:
        // The peak rises r + 3.2 above the centre, and a gold cross is laid over the front.
        a.poly({{c.x() - r + 0.2, c.y() - 0.8},
                {c.x() - r + 0.5, c.y() - r - 1.6},
                {c.x(), c.y() - r - 3.2},
                {c.x() + r - 0.5, c.y() - r - 1.6},
                {c.x() + r - 0.2, c.y() - 0.8}},
               colour(ink::white), 0.6);
        a.line({{c.x(), c.y() - r - 2.4}, {c.x(), c.y() - 1.2}}, 0.8, ink::gold);
        a.line({{c.x() - 1.0, c.y() - r - 0.8}, {c.x() + 1.0, c.y() - r - 0.8}}, 0.8, ink::gold);
        break;
    case Hat::Feathers: {
        const QColor tips[] = {ink::red, ink::white, ink::gold, ink::white, ink::red};
        for (int i = 0; i < 5; ++i) {
            // Five feathers fan out at -150, -120, -90, -60 and -30 degrees around a point 0.8
            // above the head centre. For i = 2 the angle is -90, so the feather runs straight up,
            // from r - 0.6 to r + 2.4 above that point.
            const qreal ang = qDegreesToRadians(-150.0 + i * 30.0);
            const QPointF root(c.x() + std::cos(ang) * (r - 0.6), c.y() - 0.8 + std::sin(ang) * (r - 0.6));
            a.limb({root, {c.x() + std::cos(ang) * (r + 2.4), c.y() - 0.8 + std::sin(ang) * (r + 2.4)}}, 1.1, tips[i]);
        }
        // The hair dome is drawn after the feathers, so it covers the quill roots.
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
            // Seven points spread from 200 to 340 degrees, about 23.3 apart, all above the centre.
            // Even i gives the tips at r + 1.9 and odd i the notches at r + 0.3, so there are four
            // spikes with three dips between them.
            const qreal ang = qDegreesToRadians(200.0 + i * (140.0 / spikes));
            const qreal rr = (i % 2 == 0) ? r + 1.9 : r + 0.3;
            path.lineTo(c.x() + std::cos(ang) * rr, c.y() - 0.5 + std::sin(ang) * rr);
        }
        // After the spikes, the outline drops down the right side and returns along y c.y() - 0.5
        // before closing on the left.
        path.lineTo(c.x() + r + 0.8, c.y() + 1.0);
        path.lineTo(c.x() + r - 0.2, c.y() - 0.5);
        path.lineTo(c.x() - r + 0.2, c.y() - 0.5);
        path.closeSubpath();
        a.shape(path, hair, 0.5);
        break;
    }
    case Hat::Turban:
        // The turban is an ellipse r + 0.7 wide and r - 0.6 tall, raised 1.5, with a slanted fold
        // line and a red jewel.
        a.disc({c.x(), c.y() - 1.5}, r + 0.7, r - 0.6, colour(ink::white), 0.6);
        a.line({{c.x() - r, c.y() - 1.2}, {c.x() + r, c.y() - 2.2}}, 0.6, QColor(180, 180, 170));
        a.dot({c.x() + 0.2, c.y() - 1.9}, 0.6, ink::red);
        break;
    case Hat::Antlers:
        // Mirrored for s = -1 and 1. Each antler is a three-point bone stroke with one tine
        // branching inward.
        for (int s : {-1, 1}) {
            a.limb({{c.x() + s * 1.2, c.y() - r + 0.4},
                    {c.x() + s * 3.2, c.y() - r - 1.8},
                    {c.x() + s * 3.8, c.y() - r - 3.2}},
                   0.8, ink::bone);
            a.limb({{c.x() + s * 2.7, c.y() - r - 1.4}, {c.x() + s * 1.6, c.y() - r - 3.0}}, 0.7, ink::bone);
        }
        break;
    }
}

}  // namespace

void drawHead(const Artist& a, const Person& m, const Frame& f)
{
    const QPointF c(m.x, f.hy);
    const qreal r = f.hr;
    // Hood and Antlers both get the hood shape. The face inside it shrinks to r - 0.6 by r - 0.5
    // and moves down 0.5; any other hat gets a full face disc of radius r.
    if (m.hat == Hat::Hood || m.hat == Hat::Antlers) {
        const QColor hood = either(m.hatColour, QColor(70, 120, 60));
        QPainterPath path;
        path.moveTo(c.x() - r - 0.9, c.y() + r + 0.8);
        path.cubicTo(c.x() - r - 1.2, c.y() - r - 1.6, c.x() + r + 1.2, c.y() - r - 1.6, c.x() + r + 0.9,
                     c.y() + r + 0.8);
        path.closeSubpath();
        a.shape(path, hood, 0.6);
        a.disc({c.x(), c.y() + 0.5}, r - 0.6, r - 0.5, m.skin, 0.5);
    } else {
        a.disc(c, r, r, m.skin, 0.6);
    }
    // The beard is drawn only when m.beard is a valid colour. It reaches from 0.6 below the centre
    // to r + 3.2 below it.
    if (m.beard.isValid()) {
        a.poly({{c.x() - r + 0.3, c.y() + 0.6},
                {c.x() + r - 0.3, c.y() + 0.6},
                {c.x() + 0.8, c.y() + r + 2.6},
                {c.x(), c.y() + r + 3.2},
                {c.x() - 0.8, c.y() + r + 2.6}},
               m.beard, 0.5);
    }
    // The hat comes last, so it can overlap both the face and the beard.
    drawHat(a, m, f);
}

void drawPerson(const Artist& a, const Person& m)
{
    const Frame f = frameOf(m);
    const qreal x = m.x;
    // Clothing uses m.cloth through either, alongside the artist's palette cloth.
    const QColor cloth = either(m.cloth, a.pal.cloth);

    // Robes reach the feet, so they get no legs. Neither does a Person with legs set to false.
    if (m.legs && m.torso != Torso::Robe) {
        if (m.mounted) {
            // A mounted figure shows one leg, bent out to x + 2.2, with a boot whose toe points to
            // x + 2.7.
            a.limb({{x + 0.2, f.wy - 0.4}, {x + 2.2, f.wy + 1.8}, {x + 1.6, f.fy - 1.0}}, 2.0, ink::trousers);
            a.limb({{x + 1.6, f.fy - 1.4}, {x + 1.7, f.fy}, {x + 2.7, f.fy}}, 1.7, ink::boots);
        } else {
            // Legs span x - 2.4 to x - 0.4 and x + 0.4 to x + 2.4, leaving a 0.8 gap. Each runs
            // from 0.5 above the waist line down to the feet line, with a boot 0.2 wider on each
            // side and 2.2 tall.
            for (qreal lx : {x - 2.4, x + 0.4}) {
                a.box(lx, f.wy - 0.5, 2.0, f.fy - f.wy + 0.5, ink::trousers, 0.6);
                a.box(lx - 0.2, f.fy - 2.2, 2.4, 2.2, ink::boots, 0.6, 0.6);
            }
        }
    }

    // A mounted figure's hem is 1.2 and a coat's is 3.4; every other torso gets 1.8.
    const qreal hem = m.mounted ? 1.2 : (m.torso == Torso::Coat ? 3.4 : 1.8);
    // A trapezoid from the shoulder width at the shoulder line to the waist width plus flare at
    // hem depth. With a flare of 0.6, the lower corners sit at x ± (ww + 0.6).
    const auto trunkOutline = [&](qreal flare) {
        return QPolygonF(
            {{x - f.sw, f.sy}, {x + f.sw, f.sy}, {x + f.ww + flare, f.wy + hem}, {x - f.ww - flare, f.wy + hem}});
    };
    const auto trunk = [&](const QColor& c, qreal flare) { a.poly(trunkOutline(flare), c); };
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
        QPainterPath clip;
        clip.addPolygon(trunkOutline(0.6));
        a.clipped(clip, [&] {
            // The stripes start 1.0 below the shoulders and step 2.0 until the hem. Each is 10
            // wide, wider than the trunk, and the clip trims them to its outline.
            for (qreal y = f.sy + 1.0; y < f.wy + hem; y += 2.0)
                a.line({{x - 5, y}, {x + 5, y}}, 0.9, cloth);
        });
        sleeve = ink::white;
        break;
    }
    case Torso::Armour:
        // The skirt is painted in cloth first, then the steel breastplate from the shoulders down
        // to the waist is laid over its top.
        a.poly({{x - f.ww - 0.5, f.wy - 1},
                {x + f.ww + 0.5, f.wy - 1},
                {x + f.ww + 0.8, f.wy + hem},
                {x - f.ww - 0.8, f.wy + hem}},
               cloth);
        a.poly({{x - f.sw, f.sy}, {x + f.sw, f.sy}, {x + f.ww, f.wy}, {x - f.ww, f.wy}}, ink::steel);
        sleeve = ink::darkSteel;
        break;
    case Torso::Bare:
        a.poly({{x - f.sw, f.sy}, {x + f.sw, f.sy}, {x + f.ww, f.wy}, {x - f.ww, f.wy}}, m.skin);
        // The brown waist band is added only for figures with legs.
        if (m.legs)
            a.poly({{x - f.ww - 0.3, f.wy - 0.8},
                    {x + f.ww + 0.3, f.wy - 0.8},
                    {x + f.ww + 0.8, f.wy + 1.8},
                    {x - f.ww - 0.8, f.wy + 1.8}},
                   QColor(130, 90, 50));
        sleeve = m.skin;
        break;
    case Torso::Robe:
        // The robe flares 1.3 beyond the shoulder width at the feet line, with a lighter seam down
        // its middle.
        a.poly({{x - f.sw, f.sy}, {x + f.sw, f.sy}, {x + f.sw + 1.3, f.fy}, {x - f.sw - 1.3, f.fy}}, cloth);
        a.line({{x, f.sy + 1}, {x, f.fy - 0.5}}, 0.8, cloth.lighter(135));
        break;
    }
    // A leather belt is drawn for cloth tops. Robes get a gold sash set 2.0 above the waist line
    // instead.
    if (m.torso == Torso::Tunic || m.torso == Torso::Striped || m.torso == Torso::Coat)
        a.line({{x - f.ww - 0.2, f.wy - 0.9}, {x + f.ww + 0.2, f.wy - 0.9}}, 1.0, ink::leather);
    if (m.torso == Torso::Robe)
        a.line({{x - f.ww - 0.2, f.wy - 2.0}, {x + f.ww + 0.2, f.wy - 2.0}}, 0.9, ink::gold);

    const qreal armW = m.mounted ? 1.6 : 1.9;
    // Each arm starts 0.7 inside its shoulder and 0.8 below it and runs straight to the hand
    // point. Mounted arms are drawn thinner (1.6 against 1.9).
    a.limb({{x - f.sw + 0.7, f.sy + 0.8}, m.leftHand}, armW, sleeve);
    a.limb({{x + f.sw - 0.7, f.sy + 0.8}, m.rightHand}, armW, sleeve);
    // The pauldrons are drawn after the arms so they cover the shoulder joints.
    if (m.torso == Torso::Armour)
        for (int s : {-1, 1})
            a.disc({x + s * (f.sw - 0.5), f.sy + 0.6}, 1.3, 1.1, ink::steel, 0.6);
    // The hands use m.skin and are drawn over the sleeves. The head is drawn last, over the neck.
    a.dot(m.leftHand, 1.0, m.skin);
    a.dot(m.rightHand, 1.0, m.skin);
    drawHead(a, m, f);
}

void handOnTop(const Artist& a, QPointF hand)
{
    // Always uses ink::skin, not a Person's skin, so figures with recoloured skin repaint their
    // hands themselves.
    a.dot(hand, 1.0, ink::skin);
}

Person soldier(Hat hat, Torso torso)
{
    // Apart from the hat and torso, every field keeps the default of a Person.
    Person m;
    m.hat = hat;
    m.torso = torso;
    return m;
}
// Takes the Person by value and returns the changed copy, so it can wrap a builder call directly.
Person withHands(Person m, QPointF left, QPointF right)
{
    m.leftHand = left;
    m.rightHand = right;
    return m;
}
Person rider(Hat hat, Torso torso, QPointF weaponHand)
{
    // A rider is always at x 10.4, with the left hand fixed at (12.4, 10.6) on the reins. Only the
    // weapon hand is chosen by the caller.
    Person m = soldier(hat, torso);
    m.mounted = true;
    m.x = 10.4;
    m.leftHand = {12.4, 10.6};
    m.rightHand = weaponHand;
    return m;
}

Person caster(Hat hat, const QColor& robe, const QColor& hatColour)
{
    // A caster is always robed. The robe colour becomes the cloth, and hatColour is passed through
    // as given.
    Person m = soldier(hat, Torso::Robe);
    m.cloth = robe;
    m.hatColour = hatColour;
    return m;
}

}  // namespace troop_art
