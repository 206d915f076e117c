#pragma once

#include <optional>

#include <QString>

#include "PreparedReport.h"

class TDmConexao;
class TDMReqInfo;
class TdmLookup;

// The operator's contractual clauses, one block each: kind, code, identification, text and the
// value of the attribute by which the kind varies.
class TqrpDispContratuais {
public:
    enum class Ordem { CodigoIdentificacao, IdentificacaoTexto };

    TqrpDispContratuais(TDmConexao &conexao, const TDMReqInfo &reqInfo, const TdmLookup &lookup);

    // No kind lists every kind ("TODOS").
    void DefineTema(std::optional<int> tema) { m_tema = tema; }
    void DefineOrdem(Ordem ordem) { m_ordem = ordem; }
    PreparedReport prepara() const;

    // The printed list's statement: bound to the operator's registration and, with umTema, then to
    // the kind.
    static QString sql(bool umTema, Ordem ordem);

private:
    TDmConexao &m_conexao;
    const TDMReqInfo &m_reqInfo;
    const TdmLookup &m_lookup;
    std::optional<int> m_tema;
    Ordem m_ordem = Ordem::CodigoIdentificacao;
};
