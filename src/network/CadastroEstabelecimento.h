#pragma once

#include <optional>

#include <QString>
#include <QUrl>

#include "Estabelecimento.h"
#include "TDmHospital.h"

class TDmConexao;
class TOperadora;

// The establishment register without its widgets: saving with every check, deleting, moving by
// key and searching.
class CadastroEstabelecimento {
public:
    // Above this many establishments a search first asks which kind to list.
    static constexpr int LimitePesquisaSemOpcao = 20000;

    // What the window holds when the user confirms. estab.id is the edited record's key (ignored
    // when inserting); for a record received from the regulator its original document and name.
    struct Edicao {
        Estabelecimento estab;
        bool inclusao = false;
        bool ufSelecionada = false;
        bool municipioSelecionado = false;
        bool urgenciaMarcada = false;
    };

    CadastroEstabelecimento(TDmConexao &conexao, TDmHospital &hospital, const TOperadora &operadora);

    // Runs the checks; on success writes the record in one transaction and answers nothing, with
    // edicao.estab holding what was written (its new key too). Throws DatabaseError when the
    // writing fails, with nothing written.
    std::optional<TDmHospital::Falha> Grava(Edicao &edicao);
    // Asks and deletes; false when refused or declined. Throws QelmError when the data forbids it.
    bool Exclui(int id);

    std::optional<int> PrimeiroId();
    std::optional<int> Anterior(int id);
    std::optional<int> Proximo(int id);

    // The lookup's statement for a classification (0: all; else bound as its one value) and its title.
    static QString SqlPesquisa(int classificacao);
    static QString TituloPesquisa(int classificacao);
    // The establishment with this document (digits only); tells the user when there is none.
    std::optional<int> PesquisaDocumento(const QString &texto);
    // The registry page for the CNES, else the document; tells the user when both are empty.
    static std::optional<QUrl> EnderecoConsulta(const QString &cnes, const QString &documento);

private:
    std::optional<TDmHospital::Falha> validaDados(const Edicao &edicao);
    void escreve(Edicao &edicao);
    std::optional<int> umId(const QString &sql, const QVariantList &valores);

    TDmConexao &m_conexao;
    TDmHospital &m_hospital;
    const TOperadora &m_operadora;
};
