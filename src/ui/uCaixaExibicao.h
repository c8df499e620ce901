#pragma once
// The read-only box that shows a related record's text beside its code. A
// text wider than the box shows its start and ends in "…"; the whole text is
// its value and its tooltip.

#include <QLineEdit>

class TCaixaExibicao : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    // What the box draws: the text, cut to the box's width with "…".
    QString TextoVisivel() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect areaDoTexto() const;
};
