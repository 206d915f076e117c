/*
 * Checks, saves, alters and deletes technical notes for one operator. Grava trims the edited
 * fields and runs valida's ordered checks, which also find the plan's SEQ_PLANO. It then refuses a
 * plan already sent and writes the note and its plan tie in one transaction. Altera and Exclui ask
 * TDmPlanoNota whether the note's plan was sent and whether it has ties before changing anything.
 * m_notaGravada records a successful commit.
 */
#include "CadastroNotaTecnica.h"

#include "TDmPlanoNota.h"
#include "common/CommonFunctions.h"
#include "common/MyMessageDlg.h"
#include "data/TDmConexao.h"
#include "data/TOperadora.h"
#include "data/modules/SqlRows.h"
#include "platform/PtBr.h"
#include "platform/QelmError.h"
#include "platform/Relogio.h"

namespace {

using Campo = CadastroNotaTecnica::Campo;
using Falha = CadastroNotaTecnica::Falha;

const QString Extensao = QStringLiteral(".nta");
// Built from the format below: 6 operator digits + 9 registration digits + 6 date digits + 6 time
// digits + 4 for ".nta" = 31.
const int TamanhoArquivo = 31;

void avisa(const QString &mensagem)
{
    MyMessageDlg(mensagem, Prompter::Kind::Warning, Prompter::Ok);
}

bool confirma(const QString &pergunta)
{
    return MyMessageDlg(pergunta, Prompter::Kind::Confirmation, Prompter::Yes | Prompter::No) == Prompter::ResultYes;
}

// The same warning serves both Altera and Exclui when the note's plan was already sent.
const QString PlanoEnviadoNota = QStringLiteral("Esta Nota está conciliada a um plano que já foi enviado para a KDV.");
const QString VinculoFixo = QStringLiteral("Vinculo não poderá ser desfeito");

} // namespace

const QString CadastroNotaTecnica::FormatoArquivo =
    QStringLiteral("Nome do Arquivo possui nº de caracteres diferente do formato padrão.\r"
                   "\r"
                   "FORMATO PADRÃO:                              \r"
                   "     888888999999999ddmmaahhmmss.nta, onde:  \r"
                   "     888888 é o código da operadora na KDV   \r"
                   "     999999999 é o código do registro do plano na KDV \r"
                   "     ddmmaa é a data de geração do arquivo (no próprio formato indicado) \r"
                   "     hhmmss é a hora de geração do arquivo (no próprio formato indicado) ");

CadastroNotaTecnica::CadastroNotaTecnica(TDmConexao &conexao, TDmPlanoNota &planoNota, const TOperadora &operadora)
    : m_conexao(conexao), m_planoNota(planoNota), m_operadora(operadora)
{
}

QList<QVariantMap> CadastroNotaTecnica::Notas() const
{
    return SqlRows::read(m_conexao.ADOConnection(),
                         QStringLiteral("SELECT * FROM TB_NOTA_TECNICA WHERE CD_OPER = ? ORDER BY NR_PROTOCOLO"),
                         {m_operadora.CodigoOperadora()});
}

std::optional<Falha> CadastroNotaTecnica::Grava(Edicao &edicao)
{
    // Trimming in place means the caller's Edicao holds the same values that get stored and
    // checked.
    edicao.nrProtocolo = edicao.nrProtocolo.trimmed();
    edicao.nmArqv = edicao.nmArqv.trimmed();
    edicao.nrRegPlanoNta = edicao.nrRegPlanoNta.trimmed();
    int seqPlano = 0;
    // seqPlano is set only if valida gets as far as the plan lookup; it is used only when valida
    // returns no failure.
    std::optional<Falha> falha = valida(edicao, seqPlano);
    // Because of short-circuiting, the sent-status query runs only after every field check passed.
    // Status 1 refuses the save, with no field to focus.
    if (!falha && SqlRows::value(m_conexao.ADOConnection(),
                                 QStringLiteral("SELECT CD_STATUS_ENVIO FROM TB_PLANOS WHERE SEQ_PLANO = ?"), {seqPlano})
                          .toInt() == 1)
        falha = Falha{QStringLiteral("Este Plano já foi enviado para a KDV e não poderá ter novas Notas conciliadas."),
                      std::nullopt};
    if (!falha) {
        // One transaction covers both writes in escreve, the note and its tie. m_notaGravada
        // becomes true only after the commit.
        m_conexao.IniciaTransacao();
        try {
            escreve(edicao, seqPlano);
            m_conexao.ConfirmaTransacao();
            m_notaGravada = true;
        } catch (const QelmError &erro) {
            m_conexao.DesfazTransacao();
            // A database failure has no field to focus, so campo stays empty.
            falha = Falha{TraduzErro(erro), std::nullopt};
        } catch (...) {
            // Any other exception is rolled back and rethrown unshown.
            m_conexao.DesfazTransacao();
            throw;
        }
    }
    // Every refusal, from validation or from the write, is shown here, so callers only need to use
    // campo to place the cursor.
    if (falha)
        MyMessageDlg(falha->mensagem, Prompter::Kind::Error, Prompter::Ok);
    return falha;
}

std::optional<Falha> CadastroNotaTecnica::valida(const Edicao &edicao, int &seqPlano) const
{
    // The checks run in a fixed order, and the first failure decides both the message and the
    // field.
    if (edicao.nrProtocolo.isEmpty())
        return Falha{QStringLiteral("Número do Protocolo não encontra-se preenchido."), Campo::Protocolo};
    if (!SoDigitos(edicao.nrProtocolo))
        return Falha{QStringLiteral("Número do Protocolo deve ser composto apenas por números."), Campo::Protocolo};
    if (!edicao.dtProtocolo.isValid())
        return Falha{QStringLiteral("Data do Protocolo da Nota Técnica inválida."), Campo::DataProtocolo};
    if (edicao.dtProtocolo > Relogio::hoje())
        return Falha{QStringLiteral("Data do Protocolo da Nota Técnica é posterior à atual."), Campo::DataProtocolo};
    // A year before 2008 is the same as a date before 01/01/2008.
    if (edicao.dtProtocolo.year() < 2008)
        return Falha{QStringLiteral("Data do Protocolo da Nota Técnica não pode ser anterior a 01/01/2008."),
                     Campo::DataProtocolo};
    if (auto falha = validaArquivo(edicao))
        return falha;
    if (edicao.nrRegPlanoNta.isEmpty())
        return Falha{QStringLiteral("Digite o Registro do Plano."), Campo::RegistroPlano};
    // The reserved TDmPlanoNota::RegistroNota value cannot be typed as a plan registration.
    if (edicao.nrRegPlanoNta == TDmPlanoNota::RegistroNota)
        return Falha{QStringLiteral("Registro do Plano Inválido."), Campo::RegistroPlano};
    // The plan must belong to this operator, have TP_SITUACAO 'N' and CD_SEGMENTACAO other than 4.
    // A missing row yields a null QVariant.
    const QVariant seq = SqlRows::value(m_conexao.ADOConnection(),
                                        QStringLiteral("SELECT SEQ_PLANO FROM TB_PLANOS WHERE CD_OPER = ? "
                                                       "AND NR_REG_PLANO = ? AND (TP_SITUACAO = 'N') "
                                                       "AND (CD_SEGMENTACAO <> 4)"),
                                        {m_operadora.CodigoOperadora(), edicao.nrRegPlanoNta});
    if (seq.isNull())
        return Falha{QStringLiteral("Plano inexistente na base de dados."), Campo::RegistroPlano};
    seqPlano = seq.toInt();
    // The comparison is exact and case-sensitive; an empty idAbrg is refused here.
    if (edicao.idAbrg != QLatin1String("UNICA") && edicao.idAbrg != QLatin1String("REGIONALIZADA"))
        return Falha{QStringLiteral("Abrangência de Preço não encontra-se selecionada."), Campo::Abrangencia};
    // The duplicate check comes last, after the plan has been found.
    if (duplicada(edicao))
        return Falha{QStringLiteral("Já existe uma Nota Técnica cadastrada com este protocolo e/ou com este nome de "
                                    "arquivo."),
                     Campo::Protocolo};
    return std::nullopt;
}

std::optional<Falha> CadastroNotaTecnica::validaArquivo(const Edicao &edicao) const
{
    const QString &nome = edicao.nmArqv;
    if (nome.isEmpty())
        return Falha{QStringLiteral("Nome do Arquivo enviado não encontra-se preenchido."), Campo::NomeArquivo};
    // Characters 1 to 6 must equal the operator code.
    if (nome.left(6) != m_operadora.CodigoOperadora())
        return Falha{QStringLiteral("Nome do Arquivo não corresponde à Operadora atual."), Campo::NomeArquivo};
    // Characters 7 to 15 must equal the registration. This is skipped when the registration is
    // empty, which valida reports afterwards with its own message.
    if (!edicao.nrRegPlanoNta.isEmpty() && nome.mid(6, 9) != edicao.nrRegPlanoNta)
        return Falha{QStringLiteral("Nome do Arquivo não corresponde ao Registro do Plano digitado."),
                     Campo::NomeArquivo};
    // Compared in upper case, so ".NTA" and ".nta" are both accepted.
    if (nome.right(4).toUpper() != Extensao.toUpper())
        return Falha{QStringLiteral("Nome do arquivo possui extensão incorreta.\rA extensão do arquivo deve ser \"") +
                         Extensao + QStringLiteral("\""),
                     Campo::NomeArquivo};
    // The length is checked last, so the more specific messages about operator, registration and
    // extension appear first.
    if (nome.size() != TamanhoArquivo)
        return Falha{FormatoArquivo, Campo::NomeArquivo};
    return std::nullopt;
}

bool CadastroNotaTecnica::duplicada(const Edicao &edicao) const
{
    QString sql = QStringLiteral("SELECT 1, NT.NM_ARQV, NT.NR_PROTOCOLO FROM TB_NOTA_TECNICA NT "
                                 "WHERE ((NT.NM_ARQV = ?) OR (NT.NR_PROTOCOLO = ?))");
    QVariantList params{edicao.nmArqv, edicao.nrProtocolo};
    // When altering, the note being edited is left out so it does not match itself.
    if (!edicao.inclusao) {
        sql += QStringLiteral(" AND NT.CD_NOTA <> ?");
        params << edicao.cdNota;
    }
    // Notes of the same incorporation protocol (33902...) may share it when their files differ.
    const bool protocoloCompartilhavel = edicao.nrProtocolo.startsWith(QLatin1String("33902"));
    // A row with the same file name is always a duplicate. A row that matched only on protocol is
    // a duplicate unless the protocol starts with 33902. For example, an existing note with the
    // same 33902… protocol but a different file passes, while the same protocol 12345 is refused.
    for (const QVariantMap &nota : SqlRows::read(m_conexao.ADOConnection(), sql, params)) {
        const bool mesmoArquivo =
            nota.value(QStringLiteral("NM_ARQV")).toString().trimmed().compare(edicao.nmArqv, Qt::CaseInsensitive) == 0;
        if (mesmoArquivo || !protocoloCompartilhavel)
            return true;
    }
    return false;
}

void CadastroNotaTecnica::escreve(Edicao &edicao, int seqPlano)
{
    const QString cdOper = m_operadora.CodigoOperadora();
    const QVariantList valores{edicao.nrProtocolo, PtBr::toDbText(edicao.dtProtocolo), edicao.nmArqv,
                               edicao.nrRegPlanoNta, edicao.idAbrg};
    try {
        if (edicao.inclusao) {
            // The next number is the operator's highest CD_NOTA plus one. With no notes, the query
            // gives null, toInt gives 0, and the line below turns it into 1.
            edicao.cdNota = SqlRows::value(m_conexao.ADOConnection(),
                                           QStringLiteral("SELECT MAX(CD_NOTA) + 1 FROM TB_NOTA_TECNICA WHERE CD_OPER = ?"),
                                           {cdOper})
                                .toInt();
            if (edicao.cdNota <= 0)
                edicao.cdNota = 1;
            // A new note is stored with LG_NOVO 'S' and LG_REGISTRO 'N'.
            m_conexao.ExecutaComando(
                QStringLiteral("INSERT INTO TB_NOTA_TECNICA (NR_PROTOCOLO, DT_PROTOCOLO, NM_ARQV, NR_REG_PLANO_NTA, "
                               "ID_ABRG, CD_OPER, CD_NOTA, LG_NOVO, LG_REGISTRO) VALUES (?, ?, ?, ?, ?, ?, ?, 'S', 'N')"),
                valores + QVariantList{cdOper, edicao.cdNota});
        } else {
            m_conexao.ExecutaComando(
                QStringLiteral("UPDATE TB_NOTA_TECNICA SET NR_PROTOCOLO = ?, DT_PROTOCOLO = ?, NM_ARQV = ?, "
                               "NR_REG_PLANO_NTA = ?, ID_ABRG = ? WHERE CD_OPER = ? AND CD_NOTA = ?"),
                valores + QVariantList{cdOper, edicao.cdNota});
        }
    } catch (const DatabaseError &) {
        // A DatabaseError from either statement becomes a QelmError, which Grava catches, rolls
        // back and translates.
        throw QelmError(QStringLiteral("Erro na atualização da Nota Técnica."));
    }
    // Only a new note gets its tie to the plan. LG_ALTERA 'S' marks the tie as one Exclui may
    // delete; ties with any other flag count as fixed.
    if (edicao.inclusao)
        m_conexao.ExecutaComando(QStringLiteral("INSERT INTO RL_PLANOS_NOTA_TECNICA (CD_OPER, CD_NOTA, NR_REG_PLANO, "
                                                "SEQ_PLANO, LG_ALTERA) VALUES (?, ?, ?, ?, 'S')"),
                                 {cdOper, edicao.cdNota, edicao.nrRegPlanoNta, seqPlano});
}

// Returns nullopt after the warning when the plan was sent. Otherwise it returns true only when
// the note has no tie, meaning registration and coverage may change too.
std::optional<bool> CadastroNotaTecnica::Altera(int cdNota)
{
    if (m_planoNota.NotaPlanoEnviado(cdNota)) {
        avisa(PlanoEnviadoNota);
        return std::nullopt;
    }
    return !m_planoNota.NotaTemVinculo(cdNota);
}

bool CadastroNotaTecnica::Exclui(int cdNota)
{
    if (m_planoNota.NotaPlanoEnviado(cdNota)) {
        avisa(PlanoEnviadoNota);
        return false;
    }
    // The first confirmation comes after the sent-plan check, so the user is not asked about a
    // note that cannot be deleted.
    if (!confirma(QStringLiteral("Deseja realmente excluir a Nota Técnica?")))
        return false;
    // If TDmPlanoNota reports no tie for the flag "S", the deletion is refused with the fixed-tie
    // warning.
    if (!m_planoNota.NotaTemVinculo(cdNota, QStringLiteral("S"))) {
        avisa(VinculoFixo);
        return false;
    }
    // A second confirmation, because the removable ties are deleted along with the note.
    if (!confirma(QStringLiteral("A Nota Técnica atual possui Planos a ela conciliados. Se ela for excluída, todas "
                                 "as conciliações também serão apagadas. Deseja realmente prosseguir com a exclusão "
                                 "da Nota Técnica?")))
        return false;
    m_conexao.IniciaTransacao();
    try {
        // A fixed tie keeps its note: deleting the note would leave that tie pointing at nothing.
        const bool temVinculoFixo = !SqlRows::first(m_conexao.ADOConnection(),
                                                    QStringLiteral("SELECT 1 FROM RL_PLANOS_NOTA_TECNICA "
                                                                   "WHERE CD_OPER = ? AND CD_NOTA = ? "
                                                                   "AND (LG_ALTERA IS NULL OR LG_ALTERA <> 'S')"),
                                                    {m_operadora.CodigoOperadora(), cdNota})
                                         .isEmpty();
        // Nothing has been written yet, so the rollback only closes the transaction before
        // returning.
        if (temVinculoFixo) {
            m_conexao.DesfazTransacao();
            avisa(VinculoFixo);
            return false;
        }
        const QVariantList chave{m_operadora.CodigoOperadora(), cdNota};
        // The removable ties are deleted before the note they point to.
        m_conexao.ExecutaComando(
            QStringLiteral("DELETE FROM RL_PLANOS_NOTA_TECNICA WHERE CD_OPER = ? AND CD_NOTA = ? AND LG_ALTERA = 'S'"),
            chave);
        m_conexao.ExecutaComando(QStringLiteral("DELETE FROM TB_NOTA_TECNICA WHERE CD_OPER = ? AND CD_NOTA = ?"), chave);
        m_conexao.ConfirmaTransacao();
    } catch (const QelmError &) {
        // A QelmError from either delete undoes both and shows a generic message. Other exceptions
        // are rolled back and rethrown.
        m_conexao.DesfazTransacao();
        MyMessageDlg(QStringLiteral("Não foi possível excluir a Nota Técnica selecionada e suas respectivas "
                                    "conciliações. Tente novamente."),
                     Prompter::Kind::Error, Prompter::Ok);
        return false;
    } catch (...) {
        m_conexao.DesfazTransacao();
        throw;
    }
    return true;
}
