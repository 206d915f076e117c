#pragma once

#include <QMap>
#include <QWidget>

#include "data/modules/TDmMunicipio.h"
#include "network/CadastroEstabelecimento.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The fields of one establishment, with the rules that enable them as the user chooses.
class PainelEstabelecimento : public QWidget {
    Q_OBJECT

public:
    PainelEstabelecimento(const QMap<int, QString> &classificacoes, const QList<TDmMunicipio::Uf> &ufs,
                          QWidget *parent = nullptr);

    // Shows a stored record, browsing.
    void mostra(const Estabelecimento &estab);
    // A blank record for an insert.
    void limpaParaInclusao();
    // The editing rules of an existing record: linked to a hospital plan, has a new link.
    void preparaAlteracao(const Estabelecimento &estab, bool planoHospitalar, bool vinculoNovo);
    // What the user typed, over the record being edited.
    CadastroEstabelecimento::Edicao edicao(const Estabelecimento &base, bool inclusao) const;
    // The first date field holding something that is no date; nullptr when both are blank or valid.
    QLineEdit *dataInvalida() const;
    void focaCampo(TDmHospital::Campo campo);
    // Ends editing: the fields the edit disabled are enabled again.
    void reabilita();

    QString cnes() const;
    QString documento() const;

    QComboBox *lkpClassifHospital = nullptr;
    QLineEdit *edtCNES = nullptr;
    QLineEdit *MedCNPJ = nullptr;
    QLineEdit *edRazao = nullptr;
    QComboBox *cmbTipoHospital = nullptr;
    QComboBox *dblookcmbUF = nullptr;
    QComboBox *DblookcmbMunicipios = nullptr;
    QComboBox *cmbTipoContratacao = nullptr;
    QLineEdit *edtRegOperIntermed = nullptr;
    QLineEdit *edtDataContratacao = nullptr;
    QLineEdit *edtDataVinculo = nullptr;
    QComboBox *cmbDispServicos = nullptr;
    QCheckBox *chkUrgencia = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void monta(const QMap<int, QString> &classificacoes);
    void mudouClassificacao();
    void aplicaRelacao();
    void atualizaIntermediaria();
    void preencheMunicipios();
    void selecionaMunicipio(const QVariant &idMunc);
    void mostraDocumento(bool comMascara);
    int classificacao() const;

    const QList<TDmMunicipio::Uf> &m_ufs;
    QLabel *m_rotuloDocumento = nullptr;
    QLabel *m_rotuloRazao = nullptr;
    QString m_documento; // digits only, as stored
};
