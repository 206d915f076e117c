#pragma once

#include <functional>

#include <QWidget>

#include "platform/Progress.h"

class ManutencaoRede;
class ModeloEstabRede;
class ModeloLinhas;
class QTableView;
class SelecaoRede;
class TDmConexao;

// The page "Manutenção de Rede": plans and establishments on the left, the two selection lists on
// the right, and the confirmation that links every selected establishment to every selected plan.
class PaginaManutencaoRede : public QWidget {
    Q_OBJECT

public:
    PaginaManutencaoRede(ManutencaoRede &manutencao, SelecaoRede &selecao, TDmConexao &conexao,
                         std::function<void()> abreCadastroEstab, QWidget *parent = nullptr);

    // Reads the plans and establishments again and shows the selection lists; answers the plans read.
    int Carrega();
    ModeloEstabRede &estabelecimentos() { return *m_estabelecimentos; }
    QTableView *grade(const QString &nome) const;

    void CopiaHospitais(bool todos);
    void RetiraHospitais();
    void CopiaPlanos(bool todos);
    void RetiraPlanos();
    void ConfirmaVinculos();

signals:
    void status(const QString &texto, bool negrito);
    void progresso(int percent);

private:
    void pesquisaHospital();
    void pesquisaPlano();
    void cadastraEstabelecimento();
    void leEstabelecimentos();
    void mostraSelecao();
    QList<int> linhasMarcadas(QTableView *grade) const;
    ProgressCallback relataProgresso();

    ManutencaoRede &m_manutencao;
    SelecaoRede &m_selecao;
    TDmConexao &m_conexao;
    std::function<void()> m_abreCadastroEstab;
    ModeloLinhas *m_planos;
    ModeloEstabRede *m_estabelecimentos;
    ModeloLinhas *m_hospSele;
    ModeloLinhas *m_prodSele;
    QTableView *m_dbgPlanos;
    QTableView *m_dbgHospitais;
    QTableView *m_dbgHospSele;
    QTableView *m_dbgProdSele;
};
