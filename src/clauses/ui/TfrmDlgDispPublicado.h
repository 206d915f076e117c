#pragma once

#include "clauses/DispositivosPublicados.h"
#include "clauses/ListaDispositivosPublicados.h"
#include "widgets/TfrmModDialogo.h"

class BarraProgresso;
class ModeloDispositivosPublicados;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class TFrameFiltro;

// The clauses the regulator publishes for every operator: the user marks some and they become the
// operator's own, flagged as published; the list can also go to a word-processor document.
class TfrmDlgDispPublicado : public TfrmModDialogo {
    Q_OBJECT

public:
    TfrmDlgDispPublicado(TdmClausula &clausula, const TDMReqInfo &reqInfo, const TdmLookup &lookup,
                         const QString &diretorioAplicacao, QWidget *parent = nullptr);

    // The file beside the program, else the one the user picks after the warning.
    void Carrega();
    void CarregaArquivo(const QString &caminho);
    void ExecutaFiltro();
    void LimpaFiltro();
    void SelecionaTodos();
    void Importa();
    // Answers the document's path; empty when it could not be written.
    QString Exporta();

    TFrameFiltro *frmFiltro = nullptr;
    QTableView *grdDispositivos = nullptr;
    QPlainTextEdit *memTexto = nullptr;
    QLabel *lblAtributo = nullptr;
    QComboBox *cbxAtributo = nullptr;
    QLabel *lblQuantidade = nullptr;
    QLabel *lblSemDispositivos = nullptr;
    BarraProgresso *pbProgresso = nullptr;
    QPushButton *btnSelecionarTodos = nullptr;
    QPushButton *btnExportar = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    QWidget *montaFiltro();
    QWidget *montaLista();
    void montaRodape();
    void atualizaEstado(bool temLinhas);
    void atualizaQuantidade();
    void linhaAtual();
    void clicaCelula(const QModelIndex &indice);
    void vaiParaPrimeira();
    // Progress on the bar with the bottom panel disabled; both restored however trabalho ends.
    void trabalhaComProgresso(const std::function<void(const ProgressCallback &)> &trabalho);

    TdmClausula &m_clausula;
    DispositivosPublicados m_publicados;
    ListaDispositivosPublicados m_lista;
    ModeloDispositivosPublicados *m_modelo = nullptr;
    QString m_diretorio;
    QWidget *m_pnlFiltro = nullptr;
    QWidget *m_pnlLista = nullptr;
    QWidget *m_pnlAtributo = nullptr;
    bool m_carregado = false;
};
