/*
 * Copies the operator's establishments from the older VTD database into TB_Estab_Saude. Importa
 * reads the whole table into memory and refuses the file when no row carries the operator's code.
 * Otherwise it runs each row through Valida, writes the rows with no messages through grava, and
 * commits every kLinhasPorLote imported rows. Rejected rows and a failed write become texts
 * prefixed with the row's document, and the outcome is shown with MyMessageDlg. The destructor
 * disconnects from VTD on every exit, including exceptions.
 */
#include "ImportacaoVtd.h"

#include <algorithm>

#include <QSqlRecord>

#include "Estabelecimento.h"
#include "TDmHospital.h"
#include "common/CommonFunctions.h"
#include "common/Documento.h"
#include "common/ErrorTranslation.h"
#include "common/MyMessageDlg.h"
#include "data/BaseVtd.h"
#include "data/TDmConexao.h"
#include "data/TOperadora.h"
#include "platform/QelmError.h"
#include "platform/Relogio.h"
#include "platform/SqlConnection.h"

const QString ImportacaoVtd::nomeArquivo = QStringLiteral("VTD.mdb");
const QString ImportacaoVtd::tituloErros =
    QStringLiteral("Erros na Importação de Estabelecimento de Saúde do Sistema VTD.");

namespace {

// The columns copied as they are stored in the older system; the key is ours.
const QStringList kColunas{QStringLiteral("CD_OPER"),
                           QStringLiteral("CD_CNES"),
                           QStringLiteral("CD_CNPJ_ESTB_SAUD"),
                           QStringLiteral("RAZAO_SOCIAL_ESTB_SAUD"),
                           QStringLiteral("CD_TIPO_ESTB_SAUD"),
                           QStringLiteral("ID_MUNC"),
                           QStringLiteral("LG_HOSPITAL_INCLUIDO"),
                           QStringLiteral("CD_TIPO_CONTRATO_ESTB_SAUDE"),
                           QStringLiteral("DT_VINCULO_OPER"),
                           QStringLiteral("DT_CONTRATO_OPER"),
                           QStringLiteral("CD_CLASSIF_ESTAB_SAUDE"),
                           QStringLiteral("LG_CLASSIFICADO_KDV"),
                           QStringLiteral("CD_OPER_INTERMEDIADORA"),
                           QStringLiteral("CD_DISP_SERVICO"),
                           QStringLiteral("LG_URGENCIA_EMERGENCIA")};

// Committing every row would cost a disk sync each; a batch is committed whole or not at all.
constexpr int kLinhasPorLote = 500;

void informa(const QString &texto)
{
    MyMessageDlg(texto, Prompter::Kind::Information, Prompter::Ok);
}

QString cdOper(const QSqlRecord &registro)
{
    // Trimmed so that padding in the older base does not keep a row from matching the operator's
    // code.
    return registro.value(QStringLiteral("CD_OPER")).toString().trimmed();
}

// The document under the common rule: a valid one as the register keeps it, any other as stored.
QString documentoLido(const Estabelecimento &e)
{
    // The flag is set only for classification 1. When Le recognizes a CNPJ or CPF, its value is
    // used; anything else keeps the stored text, so Valida can still report it.
    const Documento::Lido lido = Documento::Le(e.documento, e.codigoClassificacao() == 1);
    return lido.tipo == Documento::Tipo::Cnpj || lido.tipo == Documento::Tipo::Cpf ? lido.valor : e.documento;
}

bool cnesInvalido(const QString &cnes)
{
    // TemNaoDigito first: ValidaCnes throws on anything but digits.
    return !cnes.isEmpty() && (cnes == QLatin1String("0000000") || TemNaoDigito(cnes) || !ValidaCnes(cnes));
}

} // namespace

ImportacaoVtd::ImportacaoVtd(TDmConexao &conexao, TDmHospital &hospital, const TOperadora &operadora)
    : m_conexao(conexao), m_hospital(hospital), m_operadora(operadora)
{
}

ImportacaoVtd::~ImportacaoVtd()
{
    m_conexao.DesconectaVtd();
}

QString ImportacaoVtd::CaminhoPadrao(const QString &diretorio)
{
    return BaseVtd::CaminhoPadrao(diretorio);
}

bool ImportacaoVtd::NomeValido(const QString &caminho)
{
    return BaseVtd::NomeValido(caminho);
}

bool ImportacaoVtd::Conecta(const QString &caminho)
{
    return BaseVtd::Conecta(m_conexao, caminho, QStringLiteral("TB_ESTAB_SAUDE"));
}

ImportacaoVtd::Resultado ImportacaoVtd::Importa(const ProgressCallback &progresso)
{
    // The whole table is held in memory, and progress is measured over the rows of this list.
    const QList<QSqlRecord> linhas = BaseVtd::LeTodas(m_conexao, QStringLiteral("Select * from TB_Estab_Saude"));

    Resultado resultado;
    const QString operadora = m_operadora.CodigoOperadora();
    // If no row has the operator's code, nothing is written, no transaction is opened and
    // realizada stays false.
    if (std::none_of(linhas.cbegin(), linhas.cend(),
                     [&](const QSqlRecord &linha) { return cdOper(linha) == operadora; })) {
        informa(QStringLiteral("Nesta base de dados do sistema VTD, não existem Estabelecimentos de Saúde da Operadora ") +
                m_operadora.CodigoFormatado() +
                QStringLiteral(".\rSó é possível importar os dados quando estes forem da mesma Operadora."));
        return resultado;
    }
    resultado.realizada = true;

    int ultimoPercentual = -1;
    m_conexao.IniciaTransacao();
    try {
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            const QSqlRecord &linha = linhas.at(i);
            // The document is read raw, before any normalization, and only to prefix this row's
            // messages, each of which starts with "- ".
            const QString documento = linha.value(QStringLiteral("CD_CNPJ_ESTB_SAUD")).toString();
            const QStringList falhas = Valida(linha);
            if (falhas.isEmpty()) {
                try {
                    grava(linha);
                } catch (const QelmError &erro) {
                    // The import stops here; the rows written before stay, as they would one by one.
                    resultado.erros.append(documento + QStringLiteral("- ") + TraduzMensagemErro(erro.text()).texto);
                    // Leaving the loop lets the commit after it keep the rows of the open batch,
                    // and the remaining rows are not checked.
                    break;
                }
                // Only imported rows count toward a batch. Example: 1200 valid rows are committed
                // at 500 and 1000, and the last 200 after the loop.
                if (++resultado.importados % kLinhasPorLote == 0) {
                    m_conexao.ConfirmaTransacao();
                    m_conexao.IniciaTransacao();
                }
            } else {
                for (const QString &falha : falhas)
                    resultado.erros.append(documento + falha);
            }
            // Rejected rows advance progress too. Example: with 3 rows, integer division gives 33,
            // 66 and 100.
            const int percentual = int((i + 1) * 100 / linhas.size());
            if (percentual != ultimoPercentual)
                reportProgress(progresso, ultimoPercentual = percentual);
        }
        m_conexao.ConfirmaTransacao();
    } catch (...) {
        // Any other exception rolls back only the open batch; earlier batches stay committed, and
        // the exception is rethrown.
        m_conexao.DesfazTransacao();
        throw;
    }

    const QString importados = QString::number(resultado.importados) +
                               QStringLiteral(" Estabelecimentos de Saúde Importados com Sucesso.");
    // Zero imported takes the error text even though realizada is true, as when every row failed
    // its checks.
    if (resultado.importados == 0)
        informa(QStringLiteral("Ocorreram Erros durante a importação dos Estabelecimentos de Saúde."));
    else if (!resultado.erros.isEmpty())
        informa(importados + QLatin1Char('\r') + QStringLiteral("Mas ocorreram erros durante a importação."));
    else
        informa(importados);
    return resultado;
}

QStringList ImportacaoVtd::Valida(const QSqlRecord &registro)
{
    // Every check runs and each failing one adds its message, so a row can collect several
    // messages.
    const Estabelecimento e = Estabelecimento::deRegistro(registro);
    const int classificacao = e.codigoClassificacao();
    const QString documento = documentoLido(e);
    // The document is read a second time with the same flag, this time to tell whether it is
    // invalid.
    const bool documentoInvalido =
        Documento::Le(documento, classificacao == 1).tipo == Documento::Tipo::Invalido;
    // Only relation code 2000 counts as contracted; NULL or 1000 skip both contract checks.
    const bool contratualizado = !e.relacao.isNull() && e.relacao.toInt() == Estabelecimento::Contratualizado;
    const QString cnpjInvalido = QStringLiteral("- CNPJ do Estabelecimento de Saúde inválido.");
    QStringList falhas;

    // Rows of another operator are rejected here even though the file as a whole passed the
    // operator check.
    if (cdOper(registro) != m_operadora.CodigoOperadora())
        falhas << QStringLiteral("- Código da Operadora não Cadastrado");
    if (e.classificacao.isNull())
        falhas << QStringLiteral("- Classificação do Estabelecimento de Saúde não informado.");
    if (classificacao == 1) {
        if (documento.isEmpty())
            falhas << QStringLiteral("- Número do CNPJ não informado.");
        else if (documentoInvalido)
            falhas << cnpjInvalido;
    } else {
        if (documentoInvalido)
            falhas << (Documento::Reduz(documento).size() > 11 ? cnpjInvalido
                                                               : QStringLiteral("- CPF inválido."));
        if (e.cnes.isEmpty() && documento.isEmpty())
            falhas << QStringLiteral("- Número CPF/CNPJ ou CNES não informado.");
    }
    if (cnesInvalido(e.cnes))
        falhas << QStringLiteral("- Valor do CNES inválido.");
    if (e.razaoSocial.isEmpty())
        falhas << QStringLiteral("- Nome/Razão Social do Estabelecimento de Saúde não informado.");
    if (m_hospital.ConjuntoJaUsado(e.cnes, documento))
        falhas << QStringLiteral("- O  Conjunto CNPJ ou CPF/CNES deve ser único.");
    if (e.relacao.isNull() && classificacao == 1)
        falhas << QStringLiteral("- Relação com Entidade Hospitalar não informado.");
    if (contratualizado && e.tipoContrato.isEmpty())
        falhas << QStringLiteral("- Tipo de Contratualização não informado.");
    if (contratualizado && e.tipoContrato == QLatin1String("I") && e.operIntermediadora.isEmpty())
        falhas << QStringLiteral("- Registro KDV da Operadora Intermediária não informado.");
    // The date checks run only when a contract date is present. Example: a date of 2003-08-01
    // passes for classification 1 but fails for classification 2. With no classification there is
    // no lower bound.
    if (e.dataContrato.isValid()) {
        if (e.dataContrato > Relogio::hoje())
            falhas << QStringLiteral("- A data de Contratualização não pode ser superior à data atual.");
        if (e.dataContrato < QDate(2003, 12, 1) && (classificacao == 2 || classificacao == 3))
            falhas << QStringLiteral("- A data de Contratualização deve ser maior que a data da RN 54 de 01/12/2003.");
        if (e.dataContrato < QDate(2003, 7, 7) && classificacao == 1)
            falhas << QStringLiteral("- A data de Contratualização deve ser maior que a data da RN 42 de 07/07/2003.");
    }
    // A start date of service is required only when the relation is NULL.
    if (!e.dataVinculo.isValid() && e.relacao.isNull())
        falhas << QStringLiteral("- Data de início da prestação de Serviço não informado.");
    if (e.dispServico.isEmpty() && classificacao == 1)
        falhas << QStringLiteral("- Disponibilidade de Serviços do Estabelecimento de Saúde não informado.");
    return falhas;
}

void ImportacaoVtd::grava(const QSqlRecord &registro)
{
    // The statement is prepared on the first write and reused for the rest of the run. Example: 15
    // columns give ", ?" fifteen times after the id's "?", 16 placeholders in all.
    if (m_insere.lastQuery().isEmpty()) {
        const QString marcadores = QStringLiteral(", ?").repeated(kColunas.size());
        m_insere = SqlConnection::prepare(m_conexao.ADOConnection(),
                                          QStringLiteral("INSERT INTO TB_Estab_Saude (ID_ESTB_SAUD, ") +
                                              kColunas.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (?") +
                                              marcadores + QLatin1Char(')'));
    }
    // Each row asks the hospital for its own id.
    QVariantList valores{m_hospital.ProximoId()};
    // A non-NULL document is stored as documentoLido reads it, matching what Valida checked; every
    // other column is copied as stored, with NULLs kept.
    for (const QString &coluna : kColunas)
        valores << (coluna == QLatin1String("CD_CNPJ_ESTB_SAUD") && !registro.isNull(coluna)
                        ? QVariant(documentoLido(Estabelecimento::deRegistro(registro)))
                        : registro.value(coluna));
    SqlConnection::run(m_insere, valores);
}
