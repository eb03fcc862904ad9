#pragma once

#include "game/BoardModel.h"

#include <QGroupBox>
#include <QPixmap>

#include <array>
#include <optional>

class ColourButton;
class QAbstractButton;
class QLabel;
class QProgressBar;
class QRadioButton;
class ScaledLayout;
struct Scale;

// "Wie was dit ? Klik op de naam.": the asked face, the four names to choose from, "Juist ?", the
// bar of the countdown, the points, and the mark and frame of a judged answer.
class QuestionPanel : public QGroupBox
{
    Q_OBJECT

public:
    explicit QuestionPanel(QWidget *board);

    // Shows what the model holds of the question at the layout's scale. True when the panel has
    // just come up.
    bool draw(const BoardModel &model, ScaledLayout &layout);
    // Fits each answer's name to its room at `scale` (only the names that changed, unless `anew`).
    void fitOptions(const BoardModel &model, const Scale &scale, bool anew = false);
    void setAskedFace(const QPixmap &picture);
    QSize askedFaceSize() const;
    // The asked face, its frame and the points, where they stand in the panel: the verdict keeps
    // clear of them and moves the face.
    QWidget *askedFace() const;
    QRect askedFaceFrame() const;
    QRect pointsArea() const;
    // Gives the keyboard to an answer, as the question opens: that is not the player pointing at it.
    void focusAnswer(int index);

    QAbstractButton *checkButton() const;
    bool isAnswer(const QObject *widget) const;

signals:
    void optionChosen(int index);
    // The player moved the pointer onto an answer, clicked it, or took the keyboard to it.
    void optionPointedAt(int index);
    void checkRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // True once the pointer is somewhere else than where it rested as the panel came up.
    bool pointerMovedTo(const QPoint &global);
    void answerEvent(int index, QEvent *event);

    ColourButton *m_cmdControleer = nullptr;
    std::array<QRadioButton *, BoardModel::optionCount> m_optNaam{};
    QProgressBar *m_prgBar1 = nullptr;
    QLabel *m_imgControle = nullptr;
    QWidget *m_shpSmiley = nullptr;
    QLabel *m_lbl1 = nullptr;
    QLabel *m_lblScore = nullptr;
    QLabel *m_imgSmiley = nullptr;
    QPixmap m_goed;
    QPixmap m_fout;
    QString m_frameStyle;
    bool m_drawing = false;
    // Where the pointer rested as the panel came up, until it moves.
    std::optional<QPoint> m_restingAt;
    // The answer the pointer lies on without having moved there: said once the pointer moves.
    int m_restingOn = -1;
    // The answer chosen in the event being handled, whose name that choice already said.
    int m_justChosen = -1;
};
