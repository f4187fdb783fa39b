/*
 * Builds the wild-beast figures as a vector of drawing lambdas, one per picture in list order.
 * Each lambda paints its beast back to front with the Artist helpers and the animal helpers.
 * Hidden parts such as tails, legs or wings go first, then the body, head and face marks.
 * Four-legged beasts use beastBody, which ends at ground level 21.0.
 */
#include "art/figures.h"

#include "art/animals.h"

#include <QColor>
#include <QPainterPath>

namespace troop_art {

// Wild beasts.
std::vector<Draw> beasts()
{
    // Entry order is picture order, so inserting an entry renumbers every later picture.
    return {
        [](const Artist& a) {  // wolf
            wolf(a, QColor(150, 150, 160));
        },
        [](const Artist& a) {  // bear
            const QColor fur(120, 76, 40);
            // The bear has heavier legs (2.8) and a taller body than the wolf, with darker feet.
            beastBody(a, {{11.0, 13.6}, 8.0, 5.2, {5.4, 7.4, 15.0, 17.0}, 2.8, fur, fur.darker(150)});
            a.disc({18.6, 11.4}, 3.6, 3.2, fur);
            a.disc({21.4, 12.4}, 1.8, 1.3, fur.lighter(130));
            a.dot({22.6, 12.0}, 0.7, ink::eye);
            // The ear is drawn after the head so that it sits on top of it.
            a.disc({17.2, 8.4}, 1.3, 1.3, fur);
            a.dot({19.4, 10.4}, 0.55, ink::eye);
        },
        [](const Artist& a) {  // tiger
            const QColor fur(236, 140, 40);
            // The tail curls upward from behind the body and is drawn first so that its root is
            // hidden.
            a.curve({4.6, 12.4}, {1.0, 10.0}, {1.8, 5.6}, 1.4, fur);
            beastBody(a, {{10.6, 14.0}, 7.0, 3.2, {5.6, 7.2, 14.6, 16.2}, 1.8, fur, ink::white});
            QPainterPath body;
            // The clip ellipse is 0.4 smaller than the body disc in each radius, so the stripes
            // end inside the body rim.
            body.addEllipse(QPointF(10.6, 14.0), 6.6, 2.8);
            a.clipped(body, [&] {
                // Each stripe leans one unit left from top to bottom.
                for (qreal sx : {6.0, 8.6, 11.2, 13.8})
                    a.line({{sx, 10.6}, {sx - 1.0, 14.8}}, 1.0, ink::black);
            });
            a.disc({18.4, 11.0}, 3.6, 3.2, fur);
            // The white muzzle goes on top of the head disc drawn above it.
            a.disc({20.6, 12.4}, 1.8, 1.4, ink::white);
            a.poly({{16.0, 8.8}, {16.4, 6.8}, {17.8, 8.0}}, fur, 0.5);
            a.line({{17.4, 8.4}, {18.0, 10.0}}, 0.7, ink::black);
            a.dot({19.4, 10.4}, 0.6, QColor(60, 160, 60));
            a.dot({22.0, 12.2}, 0.6, ink::eye);
        },
        [](const Artist& a) {  // boar
            const QColor hide(96, 70, 54);
            beastBody(a, {{10.6, 14.6}, 7.0, 4.0, {5.6, 7.4, 14.0, 15.6}, 1.8, hide, ink::black});
            // Six bristles along the back, 1.8 apart. The fourth starts 0.4 higher.
            for (int i = 0; i < 6; ++i)
                a.line({{5.0 + i * 1.8, 11.0 - (i == 3 ? 0.4 : 0.0)}, {5.6 + i * 1.8, 9.0}}, 0.9, hide.darker(140));
            // The head is drawn after the bristles so that it covers the front ones.
            a.poly({{15.0, 11.2}, {17.6, 10.8}, {22.2, 13.6}, {22.0, 16.2}, {16.4, 17.4}}, hide);
            a.disc({22.0, 14.8}, 0.9, 1.5, QColor(200, 150, 140));
            // The tusk curves from below the snout up beside it.
            a.curve({19.8, 16.0}, {21.6, 15.8}, {21.0, 13.0}, 0.9, ink::bone);
            a.poly({{15.8, 11.4}, {16.2, 9.0}, {17.6, 10.8}}, hide, 0.5);
            a.dot({18.4, 12.6}, 0.55, QColor(220, 40, 40));
        },
        [](const Artist& a) {  // eagle
            const QColor feathers(110, 70, 40);
            // The left wing is drawn, then mirrored for the right.
            a.pair([&] { wing(a, {11.0, 9.0}, {0.8, 3.0}, -1, feathers, true); });
            a.poly({{10.0, 15.0}, {14.0, 15.0}, {15.4, 19.4}, {8.6, 19.4}}, feathers.lighter(110));
            // The body and the white head go over the wing roots and the tail.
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
            // s picks the side and i the leg. Each leg steps 1.6 lower, and the middle two reach
            // further out. For s=1 and i=0, the leg runs (14,11), (18.6,7), (21.2,13.6).
            for (int s : {-1, 1})
                for (int i = 0; i < 4; ++i) {
                    const qreal y = 11.0 + i * 1.6;
                    a.limb({{12.0 + s * 2.0, y},
                            {12.0 + s * (6.6 + (i == 1 || i == 2 ? 1.0 : 0.0)), y - 4.0 + i * 1.4},
                            {12.0 + s * (9.2 + (i == 1 || i == 2 ? 1.2 : 0.0)), y + 2.6 + i * 1.4}},
                           1.0, shell.lighter(130));
                }
            // The abdomen is drawn after the legs so that it covers their roots.
            a.disc({12.0, 15.4}, 4.4, 4.0, shell);
            a.poly({{12.0, 13.0}, {13.2, 15.2}, {12.0, 17.6}, {10.8, 15.2}}, ink::red, 0.4);
            a.disc({12.0, 10.2}, 3.0, 2.4, shell.lighter(115));
            // Two large red eyes and two smaller ones above them.
            for (qreal ex : {10.8, 13.2})
                a.dot({ex, 9.6}, 0.7, QColor(240, 50, 50));
            for (qreal ex : {11.4, 12.6})
                a.dot({ex, 8.6}, 0.45, QColor(240, 50, 50));
        },
        [](const Artist& a) {  // scorpion, tail curled over its back
            const QColor shell(200, 110, 40);
            for (int i = 0; i < 4; ++i)
                a.limb({{7.4 + i * 2.4, 17.0}, {6.6 + i * 2.4, 19.2}, {6.0 + i * 2.4, 21.0}}, 0.8, shell.darker(125));
            a.limb({{15.0, 17.2}, {18.0, 17.6}}, 1.1, shell.darker(115));
            a.poly({{17.6, 16.6}, {22.4, 16.4}, {20.0, 17.6}, {22.4, 18.8}, {17.6, 18.6}}, shell.darker(115), 0.6);
            const QPointF tail[] = {{5.0, 15.6}, {3.4, 13.0}, {3.0, 10.2}, {4.0, 7.6}, {6.2, 5.8}, {8.8, 5.2}};
            // Segments are drawn from the tip (radius 1.4) down to the base (radius 2.3), so each
            // larger segment covers the one behind it.
            for (int i = 5; i >= 0; --i)
                a.disc(tail[i], 2.3 - i * 0.18, 2.3 - i * 0.18, shell);
            a.poly({{9.8, 4.6}, {12.4, 7.4}, {9.4, 6.6}}, ink::black, 0.5);
            // The body goes over the tail's base and the first claw's arm.
            a.disc({11.0, 16.4}, 6.4, 2.6, shell);
            for (qreal sx : {8.0, 10.6, 13.2})
                a.line({{sx, 14.4}, {sx, 18.4}}, 0.6, shell.darker(150));
            // The second claw is raised and drawn after the body, so it is in front.
            a.limb({{16.0, 15.4}, {18.4, 12.8}}, 1.3, shell);
            a.poly({{17.6, 12.8}, {23.0, 10.6}, {20.4, 12.6}, {23.0, 14.2}, {18.2, 14.0}}, shell, 0.6);
            a.dot({16.4, 15.2}, 0.55, ink::eye);
        },
        [](const Artist& a) {  // great ape
            const QColor fur(70, 60, 60);
            // The legs go under the body disc, and the arms drawn next go over it.
            for (int s : {-1, 1})
                a.limb({{12.0 + s * 2.4, 14.0}, {12.0 + s * 3.0, 20.4}}, 2.4, fur);
            a.disc({12.0, 12.0}, 5.2, 5.0, fur);
            for (int s : {-1, 1}) {
                // The long arms run from the shoulders out and down to knuckles at 20.2, near the
                // ground.
                a.limb({{12.0 + s * 4.0, 9.0}, {12.0 + s * 7.6, 13.4}, {12.0 + s * 7.6, 20.2}}, 2.6, fur);
                a.dot({12.0 + s * 7.6, 20.2}, 1.3, fur.darker(140));
            }
            // The unrimmed lighter patch reads as the chest without an outline.
            a.disc({12.0, 13.0}, 2.8, 3.0, QColor(110, 100, 100), 0);
            a.disc({12.0, 6.2}, 3.2, 3.0, fur);
            a.disc({12.0, 7.0}, 2.2, 1.8, QColor(150, 130, 120));
            for (qreal ex : {11.0, 13.0})
                a.dot({ex, 6.0}, 0.5, ink::eye);
        },
    };
}

}  // namespace troop_art
