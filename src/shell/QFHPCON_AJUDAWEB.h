#pragma once
// The manual window. No web engine is part of the program, so the window
// hands the page to the desktop's browser and keeps its address at hand.

#include "shell/QFHPTPL_FORMULARIO.h"

#include <QString>

class QLabel;

class TQFHCON_AJUDAWEB : public TQFHTPL_FORMULARIO {
    Q_OBJECT
public:
    explicit TQFHCON_AJUDAWEB(QWidget *parent = nullptr);
    const QString &URL() const { return FURL; }
    void SetURL(const QString &url);

    // The manual page base address (a setting), the program's own page and
    // the manual's main page; empty when the base address is not set.
    static QString EnderecoBaseManual();
    static QString PaginaManualPrograma();
    static QString PaginaPrincipalManual();

protected:
    void showEvent(QShowEvent *e) override;

private:
    QString FURL;
    QLabel *m_endereco;
    bool m_aberto = false;
};
