/*
 * Creates the play area's widgets on the board in one pass and returns their pointers in a
 * PlayArea value; the board is their Qt parent. Exactly six places use the six-face grid, and any
 * other count uses the four-face one. Each place gets a picture label and a haloed name label. The
 * combined rectangle of faces and names sizes the pale ground laid behind them.
 */
#include "game/PlayArea.h"

#include "game/BoardDesign.h"
#include "ui/HaloLabel.h"
#include "ui/ImageButton.h"
#include "ui/PictureLabel.h"
#include "ui/ScaledLayout.h"
#include "ui/Twips.h"
#include "ui/WindowLook.h"

PlayArea PlayArea::build(QWidget *board, int places)
{
    using namespace BoardDesign;
    PlayArea area;
    // Any count other than 6 falls back to the four-face grid, so `places` must not exceed that
    // grid's places or the arrays' size.
    const FaceGrid &grid = places == 6 ? sixFaces : fourFaces;
    QRect faces;
    for (int i = 0; i < places; ++i) {
        const PlaceLayout layout = grid.place(i);
        QLabel *face = new PictureLabel(board);
        face->setObjectName(QStringLiteral("imgSmileyB%1").arg(i));
        face->setGeometry(twipsRect(layout.face.x(), layout.face.y(), grid.faceWidth, grid.faceHeight));
        // The rectangle for the ground covers the face plus the gap and name line below it, so
        // names sit on the ground too.
        faces |= twipsRect(layout.face.x(), layout.face.y(), grid.faceWidth, grid.faceHeight + faceGap + nameHeight);
        area.faces[std::size_t(i)] = face;
        // The name label is sized by the design rather than by this starting text.
        auto *name = new HaloLabel(QStringLiteral("Sander"), Qt::white, board);
        name->setObjectName(QStringLiteral("lblNaam%1").arg(i));
        name->setFont(arial(20.25, true));
        setTextColour(name, darkBlue);
        name->move(px(layout.name.x()), px(layout.name.y()));
        // The unscaled top is kept so showFaceName can scale it and add its lift without drifting.
        name->setProperty("designedTop", name->y());
        name->resize(px(grid.faceWidth), px(nameHeight));
        // Registered with ScaledLayout as growing with its text, so a longer name can widen it.
        ScaledLayout::growsWithText(name);
        area.names[std::size_t(i)] = name;
    }

    // A thin ring round the face whose name is being said.
    area.ring = new QWidget(board);
    area.ring->setObjectName(QStringLiteral("shpNaam"));
    // The ring lets clicks through to the face beneath it.
    area.ring->setAttribute(Qt::WA_TransparentForMouseEvents);
    area.ring->setAttribute(Qt::WA_StyledBackground);
    area.ring->setStyleSheet(QStringLiteral("QWidget#shpNaam { border: %1px solid rgb(255, 140, 0); border-radius: 12px; background: transparent; }")
                                 .arg(px(ringLine)));
    area.ring->hide();

    // Yellow letters need a dark halo to stand out on a pale sky.
    area.hint = new HaloLabel(QStringLiteral("Probeer zoveel mogelijk namen te onthouden."), QColor(0, 0, 96), board);
    area.hint->setObjectName(QStringLiteral("lblStarten"));
    area.hint->setFont(arial(20.25, true));
    setTextColour(area.hint, QColor(255, 255, 0));
    area.hint->move(px(240), px(120));
    // The hint is sized to its text before being registered to grow with it.
    area.hint->adjustSize();
    ScaledLayout::growsWithText(area.hint);

    area.questionPicture = new PictureLabel(board);
    area.questionPicture->setObjectName(QStringLiteral("img02"));
    const QRect picture = grid.questionPicture;
    area.questionPicture->setGeometry(twipsRect(picture.x(), picture.y(), picture.width(), picture.height()));
    area.questionPicture->setFrameShape(QFrame::Box);
    area.questionPicture->setLineWidth(1);

    area.backdrop = new ImageButton(board);
    area.backdrop->setObjectName(QStringLiteral("img01"));
    area.backdrop->setAccessibleName(QStringLiteral("achtergrond"));
    // The backdrop takes no focus, so Tab never lands on it.
    area.backdrop->setFocusPolicy(Qt::NoFocus);
    area.backdrop->setCursor(Qt::ArrowCursor);
    area.backdrop->setGeometry(twipsRect(0, 0, 12015, 8385));

    // A calm ground under the faces, their names and the ring, whatever picture lies behind them.
    area.facesGround = new QWidget(board);
    area.facesGround->setObjectName(QStringLiteral("shpGezichten"));
    area.facesGround->setAttribute(Qt::WA_TransparentForMouseEvents);
    area.facesGround->setAttribute(Qt::WA_StyledBackground);
    area.facesGround->setStyleSheet(QStringLiteral("QWidget#shpGezichten { background-color: rgb(255, 255, 232); border-radius: 16px; }"));
    // The ground reaches the ring margin plus 2 pixels past the faces, so a ring round an outer
    // face still lies on it.
    const int margin = px(ringMargin) + 2;
    area.facesGround->setGeometry(faces.adjusted(-margin, -margin, margin, margin));
    area.facesGround->hide();

    addPlayAreaLines(board);

    // A shape painted on the board: a click on it, between the icons, is one on the board.
    area.strip = new QWidget(board);
    area.strip->setObjectName(QStringLiteral("shp1"));
    area.strip->setGeometry(twipsRect(240, 7440, 4455, 855));
    area.strip->setStyleSheet(QStringLiteral("QWidget#shp1 { background-color: rgb(255, 255, 192); border-radius: 8px; }"));
    area.strip->setAttribute(Qt::WA_StyledBackground);
    // Clicks pass through the strip to the board, matching the menu's mask that lets clicks
    // between icons reach the board.
    area.strip->setAttribute(Qt::WA_TransparentForMouseEvents);
    return area;
}
