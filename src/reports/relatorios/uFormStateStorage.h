#pragma once
// The saved state of a form: chosen properties of its controls as
// "component.property=value" lines of an ini text, in one SYSFRMCFG row
// per user and form class (upper-cased, followed by an optional sub-class).

#include <QMap>
#include <QString>
#include <QStringList>

class QObject;
class QWidget;

// The SYSFRMCFG row of a user and class name, read and written on the
// shared connection.
class TdacSYSFRMCFG {
public:
    // False when there is no row.
    bool Open(int Usuario, const QString &ClassName);
    bool isEmpty() const { return !FExiste; }
    const QString &CONFIG() const { return FConfig; }
    // Writes the row at once: updates it when it exists, else inserts it.
    void Gravar(int Usuario, const QString &ClassName, const QString &Config);

private:
    bool FExiste = false;
    QString FConfig;
};

class TFormStateStorage {
public:
    // Loads the stored state of the form's class.
    TFormStateStorage(int UserID, const QString &SubClass, QWidget *Form);
    // Saves.
    ~TFormStateStorage();
    TFormStateStorage(const TFormStateStorage &) = delete;
    TFormStateStorage &operator=(const TFormStateStorage &) = delete;

    QString ClassName() const;
    void Carregar();
    void Gravar();
    // Writes the component's property under "name.property" when the
    // component has it.
    void UpdateState(const QString &Section, QObject *Component, const QString &Property);
    // Sets every property the section names; a line whose component is
    // missing is skipped.
    void UpdateForm(const QString &Section);
    QString Valor(const QString &Section, const QString &Name) const;
    // The ini text.
    QString Texto() const;

    // The Qt property behind a stored property name ("Text", "ItemIndex", "Checked").
    static const char *QtProperty(const QObject *Component, const QString &Property);

private:
    void LeTexto(const QString &Texto);
    int FUserID;
    QString FSubClass;
    QWidget *FForm;
    QStringList FSecoes;                          // in order of first use
    QMap<QString, QList<QPair<QString, QString>>> FValores;
};

namespace FormState {
// The user the state is kept under: this program keeps no user records, so
// every clerk of a workstation database shares user 0.
int UsuarioAtual();
// Saves the texts of edits, the item index of combos, list boxes and radio
// groups and the check of check boxes, in "DADOS".
void SalvarEstadoFormulario(QWidget *Form);
void RestaurarEstadoFormulario(QWidget *Form);
} // namespace FormState
