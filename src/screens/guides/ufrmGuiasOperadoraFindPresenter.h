#pragma once
// The guide finder of the request screens: one insurer's guides by type
// and sent state; gives the chosen guide's provider and insurer numbers.

#include <QString>
#include <memory>

class TdsGuiasOperadora;
class TfrmGuiasOperadoraFindView;

struct TIdentificadorGuia {
    QString NumeroGuiaOperadora;
    QString NumeroGuiaPrestador;
};

class TfrmGuiasOperadoraFindPresenter {
public:
    // idOperadora: the insurer's key in decimal.
    explicit TfrmGuiasOperadoraFindPresenter(const QString &idOperadora);
    ~TfrmGuiasOperadoraFindPresenter();
    TfrmGuiasOperadoraFindPresenter(const TfrmGuiasOperadoraFindPresenter &) = delete;
    TfrmGuiasOperadoraFindPresenter &operator=(const TfrmGuiasOperadoraFindPresenter &) = delete;

    // Shows the finder modally; both numbers empty when the user chose nothing.
    TIdentificadorGuia getIdentificadorGuia();

    TdsGuiasOperadora &Model() const { return *FModel; }
    TfrmGuiasOperadoraFindView &View() const { return *FView; }
    // The list read again with the chosen type and the box.
    void Refresh();

private:
    QString FIdOperadora;
    std::unique_ptr<TdsGuiasOperadora> FModel;
    std::unique_ptr<TfrmGuiasOperadoraFindView> FView;
};
