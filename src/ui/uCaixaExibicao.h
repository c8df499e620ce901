#pragma once
// The read-only box that shows a related record's text beside its code. It
// asks for room for the whole text up to 80 characters and never gets
// narrower than its declared width, or than a 30-character name when it has
// none; a text wider than the box shows its start and ends in "…". The whole
// text is its value and its tooltip.

#include <QLineEdit>

class TCaixaExibicao : public QLineEdit {
    // Found by type (findChildren, qobject_cast): it needs its own meta-object.
    Q_OBJECT
public:
    explicit TCaixaExibicao(QWidget *parent = nullptr);
    // What the box draws: the text, cut to the box's width with "…".
    QString TextoVisivel() const;
    // The narrowest the box gets (its declared width).
    void SetLarguraMinima(int Largura);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect areaDoTexto() const;
    int m_minima = 0;
};
