#pragma once

#include <QMap>
#include <QWidget>

#include "plans/ValidacaoInfoPlano.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class InfoPlano;

// The "Dados gerais" page of the plan information: every control hands the user's edit to the
// core, then the page shows again what the core holds and enables what it allows.
class PaginaDadosGerais : public QWidget {
    Q_OBJECT

public:
    PaginaDadosGerais(InfoPlano &info, const QMap<int, QString> &classificacoes, QWidget *parent = nullptr);

    void atualiza();
    // The control of a refused field, to be focused.
    QWidget *controle(ValidacaoInfoPlano::Campo campo) const;

signals:
    // The classification or the free-choice answer changed what the other pages may show.
    void mudouHabilitacao();
    // "Sistema de desconto" was confirmed: the window confirms at once.
    void confirmaAgora();

private:
    QButtonGroup *grupo(QGroupBox *caixa, const QList<std::pair<QString, QVariant>> &opcoes);
    void escolheClassificacao(int indice);
    void aplica();

    InfoPlano &m_info;
    QComboBox *m_classificacao;
    QLineEdit *m_inicio;
    QButtonGroup *m_comercializado;
    QGroupBox *m_grpComercializado;
    QLineEdit *m_ultima;
    QGroupBox *m_grpNota;
    QLineEdit *m_dataProtocolo;
    QLineEdit *m_protocolo;
    QGroupBox *m_grpFormacao;
    QButtonGroup *m_formacao;
    QGroupBox *m_grpOpcaoPos;
    QButtonGroup *m_opcaoPos;
    QGroupBox *m_grpAcomodacao;
    QButtonGroup *m_acomodacao;
    QGroupBox *m_grpParticipacao;
    QButtonGroup *m_participacao;
    QGroupBox *m_grpFator;
    QCheckBox *m_coparticipacao;
    QCheckBox *m_franquia;
    QGroupBox *m_grpVinculo;
    QCheckBox *m_vinculoAtivo;
    QCheckBox *m_vinculoInativo;
    QCheckBox *m_semVinculo;
    QGroupBox *m_grpLivreEscolha;
    QButtonGroup *m_livreEscolha;
};
