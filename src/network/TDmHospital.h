#pragma once

#include <optional>

#include <QSet>
#include <QSqlQuery>
#include <QString>
#include <QUrl>

#include "Estabelecimento.h"

class TDmConexao;

// The establishment module shared by every window and import that touches establishments: the
// record checks, the keys and the questions about an establishment's plan links.
class TDmHospital {
public:
    // The field a record check puts the cursor on.
    enum class Campo {
        Classificacao,
        Cnes,
        Documento,
        RazaoSocial,
        Relacao,
        Uf,
        Municipio,
        TipoContratacao,
        Intermediaria,
        DataContrato,
        DataVinculo,
        Disponibilidade
    };
    struct Falha {
        QString mensagem;
        Campo campo;
    };

    explicit TDmHospital(TDmConexao &conexao);

    // MAX(ID_ESTB_SAUD) + 1; 1 for an empty table.
    int ProximoId();
    // The CNES and document pair is already in the table: an empty value matches a stored NULL or
    // empty one. exceto leaves that establishment out (the one being edited).
    bool ConjuntoJaUsado(const QString &cnes, const QString &documento, std::optional<int> exceto = {});
    // With usaCache the linked ids are read once and kept until RenovaVinculos.
    bool PossuiVinculo(int id, bool usaCache);
    void RenovaVinculos() { m_vinculados.reset(); }
    // Linked to a plan of segmentation 1 or 8.
    bool VinculadoPlanoHospitalar(int id);
    // Has a link the program created (LG_NOVO "S").
    bool PossuiVinculoNovo(int id);
    // Some linked establishment lacks data the submission needs.
    bool EstabVinculadosIncompletos();
    int QuantidadeEstabelecimentos();
    std::optional<Estabelecimento> Carrega(int id);

    // The record checks of the register, in order; the first failure or nothing.
    static std::optional<Falha> ValidaRegistro(const Estabelecimento &estab);
    // One linked establishment fails the completeness check.
    static bool Incompleto(const Estabelecimento &estab);
    // The digits of the document add up to zero (blank included).
    static bool DocumentoZerado(const QString &documento);
    // 14 characters as a CNPJ, 11 as a CPF unless the classification is 1, else as stored.
    static QString DocumentoFormatado(const QString &documento, int classificacao);
    // The public registry's page for a CNES or a document, under the configured host.
    static QUrl EnderecoCnes(const QString &codigo);

private:
    TDmConexao &m_conexao;
    std::optional<QSet<int>> m_vinculados;
    QSqlQuery m_proximoId;
};
