/*
 * Checks the technical notes linked to a plan, then decides from the plan's kind whether having
 * them, or lacking them, fails it. Critica reads all notes first and asks valida whether any one
 * passes every rule. Only when none does are each note's problems listed through registraErros.
 * The kind rules then pick the result. valida and registraErros test the same rules, so a change
 * to one has to be mirrored in the other.
 */
#include "CriticaNotaTecnica.h"

#include <algorithm>

#include <QList>

#include "common/CommonFunctions.h"
#include "submission/ContextoPlano.h"
#include "submission/DataInformada.h"
#include "submission/TDmExportacao.h"

namespace {

// 6 + 9 + 12 + 4 = 31 characters, following the layout described below.
constexpr int TamanhoNomeArquivo = 31;
// A protocol date in an earlier year fails both valida and registraErros.
constexpr int PrimeiroAnoProtocolo = 2008;

// The name is the operator's registration (6), the plan's (9), date and time (12) and ".nta".
QString operadoraDoArquivo(const QString &nome)
{
    return nome.left(6);
}
QString registroDoArquivo(const QString &nome)
{
    // Characters 7 to 15. On a shorter name mid returns fewer characters or none, so the
    // comparison simply fails.
    return nome.mid(6, 9);
}
bool extensaoCorreta(const QString &nome)
{
    // Compared in upper case, so ".nta" and ".NTA" both pass.
    return nome.right(4).toUpper() == QLatin1String(".NTA");
}

} // namespace

CriticaNotaTecnica::CriticaNotaTecnica(const QSqlDatabase &db, TDmExportacao &exportacao, const QDate &hoje)
    : m_exportacao(exportacao), m_hoje(hoje),
      m_qryNotas(db, QStringLiteral(
                         "SELECT NT.DT_PROTOCOLO, NT.NR_PROTOCOLO, NT.NM_ARQV, NT.NR_REG_PLANO_NTA "
                         "FROM RL_PLANOS_NOTA_TECNICA NTP, TB_NOTA_TECNICA NT WHERE NTP.CD_OPER = ? "
                         "AND NTP.SEQ_PLANO = ? AND NT.CD_OPER = NTP.CD_OPER AND NT.CD_NOTA = NTP.CD_NOTA"))
{
}

bool CriticaNotaTecnica::Critica(const ContextoPlano &c)
{
    QList<Nota> notas;
    // Bound as CD_OPER then SEQ_PLANO. finish after the loop frees the statement for the next
    // plan.
    m_qryNotas.exec({c.cdOper, c.SEQ_PLANO});
    while (m_qryNotas.next())
        notas.append({DataInformada(m_qryNotas.value(0)), m_qryNotas.value(1).toString().trimmed(),
                      m_qryNotas.value(2).toString().trimmed(), m_qryNotas.value(3).toString().trimmed()});
    m_qryNotas.finish();

    // One valid note is enough, and then the flaws of the other notes are not reported.
    const bool algumaValida =
        std::any_of(notas.cbegin(), notas.cend(), [&](const Nota &nota) { return valida(nota, c.cdOper); });
    // The errors of every note are listed only when none is valid. A plan with no notes lists
    // nothing here.
    if (!algumaValida) {
        for (const Nota &nota : notas)
            registraErros(nota, c);
    }

    const bool comNotas = !notas.isEmpty();
    // Segmentation 4 and discount plans fail on any note, even a valid one. They return before the
    // exemption rules are consulted.
    if (c.CD_SEGMENTACAO == 4 && comNotas) {
        registra(c, QStringLiteral("Plano Odontológico"),
                 QStringLiteral("Plano com segmentação Odontológica não deverá possuir Nota Técnica."));
        return false;
    }
    if (c.descontos && comNotas) {
        registra(c, QStringLiteral("Plano \"Sistema de Desconto\""),
                 QStringLiteral(
                     "Plano classificado como \"Sistema de Desconto\" não deverá possuir Nota Técnica."));
        return false;
    }
    // A plan that is not exempt passes only with a valid note. With no notes, "no note" is
    // recorded. With notes but none valid, the errors listed above explain the failure.
    if (!c.dispensaNotaTecnica()) {
        if (!comNotas)
            registra(c, QStringLiteral("Nota Técnica"),
                     QStringLiteral("Plano não possui Nota Técnica cadastrada."));
        return algumaValida;
    }
    // An exempt plan fails when it has any note and passes with none.
    if (comNotas) {
        registra(c, QStringLiteral("Tipo de Contratação"),
                 QStringLiteral("O plano não deverá possuir Nota Técnica."));
        return false;
    }
    return true;
}

bool CriticaNotaTecnica::valida(const Nota &nota, const QString &cdOper) const
{
    const QDate &data = nota.DT_PROTOCOLO;
    const QString &nome = nota.NM_ARQV;
    // Must accept exactly what registraErros leaves without errors. For example, a note that is
    // right in all else but has an empty NR_REG_PLANO_NTA skips the name-to-registration test yet
    // still fails on the last term.
    return data.isValid() && data <= m_hoje && data.year() >= PrimeiroAnoProtocolo &&
           !nota.NR_PROTOCOLO.isEmpty() && SoDigitos(nota.NR_PROTOCOLO) && !nome.isEmpty() &&
           operadoraDoArquivo(nome) == cdOper &&
           (nota.NR_REG_PLANO_NTA.isEmpty() || registroDoArquivo(nome) == nota.NR_REG_PLANO_NTA) &&
           extensaoCorreta(nome) && nome.size() == TamanhoNomeArquivo && !nota.NR_REG_PLANO_NTA.isEmpty();
}

// Each error only describes the note; whether the plan fails is decided by the plan's kind.
void CriticaNotaTecnica::registraErros(const Nota &nota, const ContextoPlano &c)
{
    const QString campoData = QStringLiteral("Data do protocolo");
    // The date rules are exclusive: missing, after today, then before 2008. One date gives at most
    // one error.
    if (!nota.DT_PROTOCOLO.isValid())
        registra(c, campoData, QStringLiteral("A data de protocolo da Nota Técnica é obrigatória."));
    else if (nota.DT_PROTOCOLO > m_hoje)
        registra(c, campoData,
                 QStringLiteral("A data de protocolo não é válida, ou é superior à data atual."));
    else if (nota.DT_PROTOCOLO.year() < PrimeiroAnoProtocolo)
        registra(c, campoData,
                 QStringLiteral("Data do Protocolo da Nota Técnica não pode ser anterior a 01/01/2008."));

    const QString campoNumero = QStringLiteral("Número do protocolo");
    if (nota.NR_PROTOCOLO.isEmpty())
        registra(c, campoNumero, QStringLiteral("O número do protocolo da Nota Técnica é obrigatório."));
    else if (!SoDigitos(nota.NR_PROTOCOLO))
        registra(
            c, campoNumero,
            QStringLiteral("O número do protocolo da Nota Técnica deve ser composto somente por números."));

    const QString campoArquivo = QStringLiteral("Nome do arquivo");
    const QString &nome = nota.NM_ARQV;
    // Once the name is present, its four rules are independent. A single name can collect several
    // errors, such as a wrong extension and a wrong length.
    if (nome.isEmpty()) {
        registra(c, campoArquivo, QStringLiteral("O nome do arquivo da Nota Técnica é obrigatório."));
    } else {
        if (operadoraDoArquivo(nome) != c.cdOper)
            registra(c, campoArquivo,
                     QStringLiteral("O nome do arquivo da Nota Técnica não corresponde à Operadora atual."));
        // Compared only when the note names a registration. An empty registration gets its own
        // error at the end.
        if (!nota.NR_REG_PLANO_NTA.isEmpty() && registroDoArquivo(nome) != nota.NR_REG_PLANO_NTA)
            registra(c, campoArquivo,
                     QStringLiteral("O nome do arquivo da Nota Técnica não corresponde ao Registro do Plano "
                                    "digitado."));
        if (!extensaoCorreta(nome))
            registra(c, campoArquivo,
                     QStringLiteral("O nome do arquivo da Nota Técnica possui extensão incorreta."));
        if (nome.size() != TamanhoNomeArquivo)
            registra(c, campoArquivo,
                     QStringLiteral("O nome do arquivo da Nota Técnica possui nº de caracteres diferente do "
                                    "formato padrão."));
    }

    if (nota.NR_REG_PLANO_NTA.isEmpty())
        registra(c, QStringLiteral("Número do registro"),
                 QStringLiteral("O número do registro da Nota Técnica é obrigatório."));
}

void CriticaNotaTecnica::registra(const ContextoPlano &c, const QString &campo, const QString &mensagem)
{
    // Only records the error. Whether the plan fails is decided by Critica's return value.
    m_exportacao.RegistrarErro(campo, mensagem, c.planoDoErro());
}
