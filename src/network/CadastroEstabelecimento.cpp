/*
 * Saves, deletes, walks and searches the establishment register (TB_Estab_Saude) for an edit
 * window, using the connection, the hospital data module and the operator it is given. Grava calls
 * normaliza and then validaDados, which stops at the first failing check and returns it with the
 * field to focus. Only when validaDados returns nothing does Grava call escreve, which binds the
 * cleaned record into a single INSERT or UPDATE inside a transaction. Exclui asks the user, then
 * checks links again inside its transaction before deleting. Navigation and the other lookups
 * share umId, which reads the first column of the first row of a query.
 */
#include "CadastroEstabelecimento.h"

#include <QSqlQuery>

#include "common/CommonFunctions.h"
#include "common/Documento.h"
#include "common/MyMessageDlg.h"
#include "data/TDmConexao.h"
#include "data/TOperadora.h"
#include "platform/PtBr.h"
#include "platform/QelmError.h"
#include "platform/Relogio.h"

namespace {

using Campo = TDmHospital::Campo;
using Falha = TDmHospital::Falha;

// Empty text is bound as a null QVariant, so a blank field is stored as NULL and never as an empty
// string.
QVariant textoOuNulo(const QString &texto)
{
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}

// An invalid date, which is what a blank one is, becomes NULL; a valid one is written in the text
// form PtBr::toDbText gives.
QVariant dataOuNula(const QDate &data)
{
    return data.isValid() ? QVariant(PtBr::toDbText(data)) : QVariant();
}

// Blank fields are stored as NULL; the window's lists give the codes.
void normaliza(Estabelecimento &e)
{
    e.cnes = e.cnes.trimmed();
    e.documento = e.documento.trimmed();
    // A valid document is kept as the file carries it: a CNPJ's 14 characters, a CPF's 11 digits.
    const Documento::Lido lido = Documento::Le(e.documento, e.codigoClassificacao() == 1);
    // Classification 1 makes Documento::Le read the text as a CNPJ. A text that reads as neither
    // CNPJ nor CPF stays as typed, only trimmed, so validaDados still sees it.
    if (lido.tipo == Documento::Tipo::Cnpj || lido.tipo == Documento::Tipo::Cpf)
        e.documento = lido.valor;
    e.razaoSocial = e.razaoSocial.trimmed();
    // The intermediary is only trimmed here. Validation reads it through SomenteDigitos, and
    // escreve reduces it to digits only after the checks.
    e.operIntermediadora = e.operIntermediadora.trimmed();
}

} // namespace

CadastroEstabelecimento::CadastroEstabelecimento(TDmConexao &conexao, TDmHospital &hospital,
                                                 const TOperadora &operadora)
    : m_conexao(conexao), m_hospital(hospital), m_operadora(operadora)
{
}

// Normalizing first means the checks and the written values both see trimmed text. When a check
// fails nothing is written, but edicao.estab is already normalized.
std::optional<Falha> CadastroEstabelecimento::Grava(Edicao &edicao)
{
    normaliza(edicao.estab);
    if (const auto falha = validaDados(edicao))
        return falha;
    escreve(edicao);
    return std::nullopt;
}

std::optional<Falha> CadastroEstabelecimento::validaDados(const Edicao &edicao)
{
    const Estabelecimento &e = edicao.estab;
    // The order of the checks below decides which single message the user sees when several fields
    // are wrong.
    if (const auto falha = TDmHospital::ValidaRegistro(e))
        return falha;
    // On an edit of a record received from KDV, the document or the name may change, but not both
    // at once. Changing only the name passes; changing both fails. Inclusions skip this check.
    if (!edicao.inclusao && e.recebidoDaKdv() && e.documento != e.documentoOriginal &&
        e.razaoSocial != e.razaoSocialOriginal)
        return Falha{
            QStringLiteral("Para o estabelecimento \"Enviado pela KDV\", os campos CNPJ/CPF e Nome/Razão "
                           "Social não podem ser alterados simultaneamente."),
            Campo::Documento};
    // On an edit the record's own id is passed so that it is not counted as a duplicate of itself;
    // on an insert no id is excluded.
    if (m_hospital.ConjuntoJaUsado(e.cnes, e.documento,
                                   edicao.inclusao ? std::nullopt : std::optional<int>(e.id)))
        return Falha{QStringLiteral("O  Conjunto CNPJ ou CPF/CNES deve ser único."), Campo::Documento};

    const int classificacao = e.codigoClassificacao();
    // A null relation counts as 0, meaning none chosen; classification 1 then fails with the
    // Relacao field.
    const int relacao = e.relacao.isNull() ? 0 : e.relacao.toInt();
    if (classificacao == 1 && relacao == 0)
        return Falha{QStringLiteral("Selecione a Relação com Entidade Hospitalar"), Campo::Relacao};
    // State and municipality are required for classification 1 and for any establishment without a
    // CNES. For example, classification 2 with a CNES filled in skips both checks.
    const bool exigeLocal = classificacao == 1 || e.cnes.isEmpty();
    if (exigeLocal && !edicao.ufSelecionada)
        return Falha{QStringLiteral("Selecione a Unidade Federativa"), Campo::Uf};
    if (exigeLocal && !edicao.municipioSelecionado)
        return Falha{QStringLiteral("Selecione o Município"), Campo::Municipio};
    if (relacao == Estabelecimento::Contratualizado) {
        if (e.tipoContrato.isEmpty())
            return Falha{QStringLiteral("Selecione o Tipo de Contratualização"), Campo::TipoContratacao};
        // Only contract type "I" needs an intermediary. It is compared as digits only, so a masked
        // entry passes, and it must differ from the operator's own code.
        if (e.tipoContrato == QLatin1String("I")) {
            const QString registro = SomenteDigitos(e.operIntermediadora);
            if (registro.isEmpty())
                return Falha{QStringLiteral("Informe o Registro KDV da Operadora Intermediária."),
                             Campo::Intermediaria};
            if (!TOperadora::ValidaRegistroOperadora(registro))
                return Falha{QStringLiteral("Registro KDV da Operadora Intermediária inválido."),
                             Campo::Intermediaria};
            if (registro == m_operadora.CodigoOperadora())
                return Falha{
                    QStringLiteral("O Registro KDV da Operadora Intermediária não pode ser igual ao da "
                                   "Operadora."),
                    Campo::Intermediaria};
        }
    }
    // A contract or start date of today is accepted; only later dates fail.
    const QDate hoje = Relogio::hoje();
    if (e.dataContrato.isValid()) {
        if (e.dataContrato > hoje)
            return Falha{QStringLiteral("A data de contratualização não pode ser superior à data atual"),
                         Campo::DataContrato};
        // Classifications 2 and 3 need a contract on or after 2003-12-01, and classification 1 on
        // or after 2003-07-07. For example, 2003-10-01 passes for 1 and fails for 2.
        if ((classificacao == 2 || classificacao == 3) && e.dataContrato < QDate(2003, 12, 1))
            return Falha{QStringLiteral(
                             "A data da contratualização deve ser maior que a data da RN 54 de 01/12/2003."),
                         Campo::DataContrato};
        if (classificacao == 1 && e.dataContrato < QDate(2003, 7, 7))
            return Falha{QStringLiteral(
                             "A data da contratualização deve ser maior que a data da RN 42 de 07/07/2003."),
                         Campo::DataContrato};
    }
    // Any relation that is set requires the date service started.
    if (relacao != 0 && !e.dataVinculo.isValid())
        return Falha{QStringLiteral("Informe a data de início da prestação de Serviço"), Campo::DataVinculo};
    if (e.dataVinculo.isValid() && e.dataVinculo > hoje)
        return Falha{
            QStringLiteral("A data de início de prestação do serviço não pode ser superior à data atual"),
            Campo::DataVinculo};
    if (classificacao == 1 && e.dispServico.isEmpty())
        return Falha{QStringLiteral("Selecione a Disponibilidade de Serviços do Estabelecimento de Saúde."),
                     Campo::Disponibilidade};
    return std::nullopt;
}

void CadastroEstabelecimento::escreve(Edicao &edicao)
{
    Estabelecimento &e = edicao.estab;
    // Same null-as-0 rule as in validaDados.
    const int relacao = e.relacao.isNull() ? 0 : e.relacao.toInt();
    // This clearing keeps the stored columns in line with the relation: an own establishment has
    // no contract type, and only a contracted one of type "I" keeps an intermediary. For example,
    // type "D" with "123456" typed stores NULL.
    if (relacao == Estabelecimento::Proprio)
        e.tipoContrato.clear();
    if (relacao != Estabelecimento::Contratualizado || e.tipoContrato != QLatin1String("I"))
        e.operIntermediadora.clear();
    e.operIntermediadora = SomenteDigitos(e.operIntermediadora);
    // The checkbox becomes "S" or "N", so urgency is never NULL.
    e.urgencia = edicao.urgenciaMarcada ? QStringLiteral("S") : QStringLiteral("N");

    // These eleven values match, in order, the first eleven placeholders of both the INSERT and
    // the UPDATE. Adding a column means changing both statements and this list together.
    const QVariantList valores{textoOuNulo(e.documento),
                               textoOuNulo(e.razaoSocial),
                               relacao == 0 ? QVariant() : QVariant(relacao),
                               textoOuNulo(e.tipoContrato),
                               textoOuNulo(e.cnes),
                               dataOuNula(e.dataVinculo),
                               dataOuNula(e.dataContrato),
                               e.classificacao,
                               textoOuNulo(e.operIntermediadora),
                               textoOuNulo(e.dispServico),
                               e.urgencia};
    m_conexao.ExecutaEmTransacao([&] {
        if (edicao.inclusao) {
            // The new key is taken inside the same transaction as the INSERT and written back to
            // edicao.estab, so the caller sees it.
            e.id = m_hospital.ProximoId();
            // These mirror the 'N' literals in the INSERT, so edicao.estab matches the stored row.
            e.incluido = QStringLiteral("N");
            e.classificadoKdv = QStringLiteral("N");
            // Without a selected municipality ID_MUNC is inserted as NULL; the last two bound
            // values are the new key and the operator's code.
            m_conexao.ExecutaComando(
                QStringLiteral(
                    "INSERT INTO TB_Estab_Saude (CD_CNPJ_ESTB_SAUD, RAZAO_SOCIAL_ESTB_SAUD, "
                    "CD_TIPO_ESTB_SAUD, CD_TIPO_CONTRATO_ESTB_SAUDE, CD_CNES, DT_VINCULO_OPER, "
                    "DT_CONTRATO_OPER, CD_CLASSIF_ESTAB_SAUDE, CD_OPER_INTERMEDIADORA, CD_DISP_SERVICO, "
                    "LG_URGENCIA_EMERGENCIA, ID_MUNC, ID_ESTB_SAUD, CD_OPER, LG_HOSPITAL_INCLUIDO, "
                    "LG_CLASSIFICADO_KDV) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', 'N')"),
                valores + QVariantList{edicao.municipioSelecionado ? e.idMunc : QVariant(), e.id,
                                       m_operadora.CodigoOperadora()});
        } else {
            // The CASE keeps the stored ID_MUNC when no municipality is selected. The bound 1 or 0
            // chooses between e.idMunc and the current column.
            m_conexao.ExecutaComando(
                QStringLiteral("UPDATE TB_Estab_Saude SET CD_CNPJ_ESTB_SAUD = ?, RAZAO_SOCIAL_ESTB_SAUD = ?, "
                               "CD_TIPO_ESTB_SAUD = ?, CD_TIPO_CONTRATO_ESTB_SAUDE = ?, CD_CNES = ?, "
                               "DT_VINCULO_OPER = ?, DT_CONTRATO_OPER = ?, CD_CLASSIF_ESTAB_SAUDE = ?, "
                               "CD_OPER_INTERMEDIADORA = ?, CD_DISP_SERVICO = ?, LG_URGENCIA_EMERGENCIA = ?, "
                               "ID_MUNC = CASE WHEN ? THEN ? ELSE ID_MUNC END WHERE ID_ESTB_SAUD = ?"),
                valores + QVariantList{edicao.municipioSelecionado ? 1 : 0, e.idMunc, e.id});
        }
    });
}

bool CadastroEstabelecimento::Exclui(int id)
{
    // This check comes before any question, so a linked establishment is refused with a message
    // and false, not with an exception.
    if (m_hospital.PossuiVinculo(id, false)) {
        MyMessageDlg(
            QStringLiteral("Este estabelecimento de saúde está vinculado a um ou mais planos, e portanto, "
                           "não poderá ser excluído."),
            Prompter::Kind::Information, Prompter::Ok);
        return false;
    }
    if (MyMessageDlg(QStringLiteral("Deseja excluir o Estabelecimento de Saúde selecionado?"),
                     Prompter::Kind::Confirmation, Prompter::Yes | Prompter::No) != Prompter::ResultYes)
        return false;
    // A record that no longer exists gives false without a message.
    const std::optional<Estabelecimento> estab = m_hospital.Carrega(id);
    if (!estab)
        return false;
    // A KDV record cannot be deleted once any lot in TA_CONTROLE_LOTE has LG_ENVIOU_REDE = 'S'.
    // This case throws instead of returning false.
    if (estab->recebidoDaKdv() &&
        umId(QStringLiteral("SELECT 1 FROM TA_CONTROLE_LOTE WHERE LG_ENVIOU_REDE = 'S' LIMIT 1"), {}))
        throw QelmError(
            QStringLiteral("Rede credenciada registrada na KDV. Desejando alteração da rede credenciada, "
                           "solicitar formalmente à KDV conforme estabelece artigo 17 da Lei 9.656."));
    m_conexao.ExecutaEmTransacao([&] {
        // Checked again inside the transaction: a link may have come since the question.
        if (m_hospital.PossuiVinculo(id, false))
            throw QelmError(QStringLiteral("O Estabelecimento de Saúde possui Planos Relacionados."));
        m_conexao.ExecutaComando(QStringLiteral("DELETE FROM TB_Estab_Saude WHERE ID_ESTB_SAUD = ?"), {id});
    });
    // This runs only when the transaction finished without throwing, so links are refreshed only
    // after a completed delete.
    m_hospital.RenovaVinculos();
    return true;
}

std::optional<int> CadastroEstabelecimento::umId(const QString &sql, const QVariantList &valores)
{
    // finish() releases the active result set before returning, keeping the query object for the
    // next statement.
    QSqlQuery &consulta = m_conexao.AbreConsulta(sql, valores);
    // No row gives nullopt; otherwise the first column is read with toInt, which gives 0 for a
    // non-numeric value.
    std::optional<int> id;
    if (consulta.next())
        id = consulta.value(0).toInt();
    consulta.finish();
    return id;
}

std::optional<int> CadastroEstabelecimento::PrimeiroId()
{
    // The next key after -1 is the smallest key from 0 up.
    return Proximo(-1);
}

std::optional<int> CadastroEstabelecimento::Anterior(int id)
{
    // Ordering on ID_ESTB_SAUD and taking one row skips gaps in the keys; past either end the
    // answer is nullopt.
    return umId(QStringLiteral("SELECT ID_ESTB_SAUD FROM TB_Estab_Saude WHERE ID_ESTB_SAUD < ? "
                               "ORDER BY ID_ESTB_SAUD DESC LIMIT 1"),
                {id});
}

std::optional<int> CadastroEstabelecimento::Proximo(int id)
{
    return umId(QStringLiteral("SELECT ID_ESTB_SAUD FROM TB_Estab_Saude WHERE ID_ESTB_SAUD > ? "
                               "ORDER BY ID_ESTB_SAUD LIMIT 1"),
                {id});
}

QString CadastroEstabelecimento::SqlPesquisa(int classificacao)
{
    QString sql = QStringLiteral(
        "SELECT CD_CNES, CD_CNPJ_ESTB_SAUD, RAZAO_SOCIAL_ESTB_SAUD, ID_ESTB_SAUD FROM TB_ESTAB_SAUDE ");
    // Only classifications 1 to 3 add the filter and its single placeholder. Any other value lists
    // all rows, and the caller then binds nothing.
    if (classificacao >= 1 && classificacao <= 3)
        sql += QStringLiteral(" WHERE CD_CLASSIF_ESTAB_SAUDE = ?");
    return sql;
}

QString CadastroEstabelecimento::TituloPesquisa(int classificacao)
{
    // Index 0 is empty so the classification indexes the list directly; values outside 1 to 3 get
    // the bare title.
    static const QStringList sufixos{QString(), QStringLiteral(" classificados como ASSISTENCIA HOSPITALAR"),
                                     QStringLiteral(" classificados como SERVIÇOS DE ALTA COMPLEXIDADE"),
                                     QStringLiteral(" classificados como DEMAIS ESTABELECIMENTOS")};
    return QStringLiteral("Pesquisa de Estabelecimentos de Saúde") +
           (classificacao >= 1 && classificacao <= 3 ? sufixos.at(classificacao) : QString());
}

std::optional<int> CadastroEstabelecimento::PesquisaDocumento(const QString &texto)
{
    // Typed with its mask or bare, in any case: as the register stores it.
    const Documento::Lido lido = Documento::Le(texto, false);
    // A text that reads as neither document is still looked up in its reduced form, and that same
    // form appears in the not-found message.
    const QString documento = lido.tipo == Documento::Tipo::Invalido ? Documento::Reduz(texto) : lido.valor;
    const std::optional<int> id = umId(
        QStringLiteral("SELECT ID_ESTB_SAUD FROM TB_ESTAB_SAUDE WHERE CD_CNPJ_ESTB_SAUD = ?"), {documento});
    if (!id)
        MyMessageDlg(QStringLiteral("CNPJ ") + documento + QStringLiteral(" não encontrado"),
                     Prompter::Kind::Error, Prompter::Ok);
    return id;
}

std::optional<QUrl> CadastroEstabelecimento::EnderecoConsulta(const QString &cnes, const QString &documento)
{
    // A CNES made only of blanks counts as missing, and the CNES is used whenever both are given.
    const QString codigo = !cnes.trimmed().isEmpty() ? cnes.trimmed() : documento.trimmed();
    if (codigo.isEmpty()) {
        MyMessageDlg(QStringLiteral("O campo \"CNES\" ou o campo \"CNPJ/CPF\" precisam ser informados"),
                     Prompter::Kind::Error, Prompter::Ok);
        return std::nullopt;
    }
    return TDmHospital::EnderecoCnes(codigo);
}
