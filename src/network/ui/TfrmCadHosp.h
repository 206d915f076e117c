#pragma once

#include <functional>
#include <memory>

#include "network/CadastroEstabelecimento.h"
#include "reports/ReportServices.h"
#include "widgets/TfrmModeloCadastro.h"

class PainelEstabelecimento;
class TDmMunicipio;
class TfrmConsulta;

// The establishment register: one establishment at a time, read by key, so the window opens at
// once whatever the size of the table.
class TfrmCadHosp : public TfrmModeloCadastro {
    Q_OBJECT

public:
    TfrmCadHosp(const ReportServices &servicos, TDmHospital &hospital, const TDmMunicipio &municipios,
                std::function<void(QWidget *)> importaVtd, QWidget *parent = nullptr);
    ~TfrmCadHosp() override;

    int AbreCadastro(bool modoInclusao) override;
    // The establishment shown; nothing when the table is empty.
    std::optional<int> IdAtual() const { return m_atual ? std::optional<int>(m_atual->id) : std::nullopt; }
    PainelEstabelecimento *painel() const { return m_painel; }

    QAction *actRelatorio = nullptr;
    QAction *actImportarVTD = nullptr;
    QAction *btnCNES = nullptr;

protected:
    void AtualizaDados() override;
    void AtualizaAcoes() override;
    int QuantidadeRegistros() const override { return m_quantidade; }
    // An insert or edit starts on the document.
    QWidget *PrimeiroCampo() const override;

    void actAdicionarExecute() override;
    void actAlterarExecute() override;
    void actExcluirExecute() override;
    void actAnteriorExecute() override;
    void actProximoExecute() override;
    void actPesquisarExecute() override;
    void actCadastrarExecute() override;
    void actCancelarExecute() override;

private:
    void carrega(std::optional<int> id);
    void contaRegistros();
    void pesquisaPorLista(int classificacao);
    void consultaCnes();

    ReportServices m_servicos;
    TDmHospital &m_hospital;
    CadastroEstabelecimento m_cadastroEstab;
    std::function<void(QWidget *)> m_importaVtd;
    QSqlTableModel *m_registro = nullptr;
    PainelEstabelecimento *m_painel = nullptr;
    std::optional<Estabelecimento> m_atual;
    std::unique_ptr<TfrmConsulta> m_consulta;
    int m_quantidade = 0;
};
