/*
 * Merges the regulator's plans into the local TB_Planos table, one registration number at a time,
 * with all reads and writes going through the shared ContextoMesclagem. executa walks the
 * package's main plans (split number 0 or null) and hands each registration to mescla, which
 * chooses by what is already local. A registration with no local plan gets every package row of
 * that registration inserted, splits included. If the package's main plan has LG_ALTERA_DADOS 'S',
 * the first local plan is overwritten. Otherwise ResolucaoDesdobramentos resolves the splits and
 * atualizaSituacao copies name and situation. Each branch ends with ControleLote copying the
 * registration.
 */
#include "MesclagemPlanos.h"

#include <QSqlQuery>

#include "baseupdate/ContextoMesclagem.h"
#include "baseupdate/ControleLote.h"
#include "baseupdate/ResolucaoDesdobramentos.h"

const QString MesclagemPlanos::nome = QStringLiteral("Planos");

namespace {

const QString kPlanos = QStringLiteral("TB_PLANOS");
const QString kSeqPlano = QStringLiteral("SEQ_PLANO");
const QString kDesdobramento = QStringLiteral("SQ_DESDOBRAMENTO");
const QString kRegiaoCobertura = QStringLiteral("CD_REGIAO_COBERTURA");
const QString kStatusEnvio = QStringLiteral("CD_STATUS_ENVIO");
constexpr qint64 kEnviado = 1;
constexpr qint64 kConhecido = 2;

// Overwrite rules of a plan marked for a data change.
const QStringList kSempreCopiadas{"CD_OPER",          "NM_PLANO",    "CD_ABRANGENCIA", "CD_SEGMENTACAO",
                                  "CD_TIPO_CONTRATO", "CD_SITUACAO", "CD_STATUS_ENVIO"};
const QStringList kTextosSempreCopiados{"CD_OPER", "NM_PLANO"};
const QStringList kCopiadasOuLimpas{"TP_TRANSFERENCIA",   "TP_SITUACAO",    "CD_CNPJ_DESTINO",
                                    "NM_OPER_DESTINO",    "CD_CNPJ_ORIGEM", "NM_OPER_ORIGEM",
                                    "CD_CLASSIF_PRODUTO", "CD_TIPO_FINANC", "CD_REGIAO_COBERTURA"};
const QStringList kCopiadasSePresentes{"DT_SITUACAO",
                                       "DT_REGISTRO",
                                       "DT_TRANSFERENCIA",
                                       "DT_INI_COMERC",
                                       "LG_TOTAL_LIVRE_ESCOLHA",
                                       "LG_COMERCIALIZADO",
                                       "DT_ULTIMA_COMERCIALIZACAO",
                                       "DT_ULT_PROTOCOLO_NTA",
                                       "NR_ULT_PROTOCOLO_NTA",
                                       "CD_OPCAO_POS_ESTABELECIDO",
                                       "LG_VB_VINCULO_ATIVO",
                                       "LG_VB_VINCULO_INATIVO",
                                       "LG_VB_SEM_VINCULO",
                                       "CD_PADRAO_ACOMODACAO",
                                       "LG_FM_COPARTICIPACAO",
                                       "LG_FM_FRANQUIA",
                                       "CD_PARTC_FINANC_PJ",
                                       "LG_CONF_SEGM",
                                       "LG_CANCELADO",
                                       "LG_CONSISTENTE",
                                       "LG_ALTERA_DADOS"};
// What the main plan of a registration kept by the operator takes from the regulator.
const QStringList kSituacaoCopiadaOuLimpa{"TP_TRANSFERENCIA", "TP_SITUACAO",    "CD_CNPJ_DESTINO",
                                          "NM_OPER_DESTINO",  "CD_CNPJ_ORIGEM", "NM_OPER_ORIGEM"};

// A plan sent and now in the regulator's package is known to the regulator.
QVariant statusConhecido(const QVariant &status)
{
    // Only status 1 (sent) becomes 2; an empty status or any other number passes through
    // unchanged, so 3 stays 3.
    return !vazio(status) && status.toLongLong() == kEnviado ? QVariant(kConhecido) : status;
}

bool ePrincipal(const QVariant &desdobramento)
{
    // An empty or 0 split number marks the main plan of a registration; any other number is a
    // split.
    return vazio(desdobramento) || desdobramento.toLongLong() == 0;
}

// Empty or 0: no region.
QVariant regiao(const QVariant &valor)
{
    const QVariant regiao = valorPacote(valor);
    // After valorPacote, a null result stays null and 0 becomes null, so 0 and empty both clear
    // the region; 5 stays 5.
    return !regiao.isNull() && regiao.toLongLong() == 0 ? QVariant() : regiao;
}

} // namespace

void MesclagemPlanos::executa()
{
    int total = 0;
    {
        // The count only feeds the progress report, and it uses the same filter as the walk below
        // so feitas can reach total.
        QSqlQuery conta = m_contexto.percorrePacote(QStringLiteral(
            "SELECT count(*) FROM TB_PLANOS WHERE SQ_DESDOBRAMENTO = 0 OR SQ_DESDOBRAMENTO IS NULL"));
        total = conta.next() ? conta.value(0).toInt() : 0;
    }
    QSqlQuery principais = m_contexto.percorrePacote(QStringLiteral(
        "SELECT * FROM TB_PLANOS WHERE SQ_DESDOBRAMENTO = 0 OR SQ_DESDOBRAMENTO IS NULL ORDER BY SEQ_PLANO"));
    QString anterior;
    int feitas = 0;
    while (principais.next()) {
        // Progress advances before the duplicate check, so skipped rows are counted too.
        m_contexto.linha(nome, ++feitas, total);
        const QSqlRecord principal = principais.record();
        const QString registro = principal.value(QStringLiteral("NR_REG_PLANO")).toString().trimmed();
        // The walk is ordered by SEQ_PLANO, not by registration, so only a repeat that directly
        // follows its registration (compared after trimming) is skipped.
        if (registro == anterior)
            continue;
        anterior = registro;
        mescla(registro, principal);
    }
}

void MesclagemPlanos::mescla(const QString &registro, const QSqlRecord &principal)
{
    DirectQuery &locais = m_contexto.direta(
        QStringLiteral(
            "SELECT SEQ_PLANO FROM TB_Planos WHERE NR_REG_PLANO = ? ORDER BY NR_REG_PLANO, SEQ_PLANO"),
        {registro});
    // Only whether the registration exists locally and its lowest SEQ_PLANO are needed; the direct
    // query is finished before any write below.
    const bool existe = locais.next();
    const qint64 primeiro = existe ? locais.value(0).toLongLong() : 0;
    locais.finish();

    if (!existe) {
        insere(registro);
        ControleLote(m_contexto).copia(registro);
        m_contexto.marcaIncluido(registro);
    } else if (principal.value(QStringLiteral("LG_ALTERA_DADOS")).toString() == QLatin1String("S")) {
        // Only the lowest-SEQ_PLANO local plan is overwritten; local splits are left as they are.
        sobrescreve(primeiro, principal);
        ControleLote(m_contexto).copia(registro);
    } else {
        // Splits are resolved first, so atualizaSituacao then reads the plans that remain after
        // any deletion or renumbering.
        ResolucaoDesdobramentos(m_contexto, principal).executa(registro);
        atualizaSituacao(registro, principal);
    }
}

void MesclagemPlanos::insere(const QString &registro)
{
    QSqlQuery &planos = m_contexto.pacote(
        QStringLiteral("SELECT * FROM TB_PLANOS WHERE NR_REG_PLANO = ? ORDER BY SQ_DESDOBRAMENTO"),
        {registro});
    while (planos.next()) {
        // Each row is rebuilt under a fresh local SEQ_PLANO from proximaChave, so the package's
        // own key is not carried over.
        ContextoMesclagem::Linha linha = m_contexto.linhaLocal(kPlanos, planos.record(), kSeqPlano,
                                                               m_contexto.proximaChave(kPlanos, kSeqPlano));
        for (auto &[coluna, valor] : linha) {
            // A main plan's split number is stored as null, so a package 0 becomes null locally.
            if (coluna.compare(kDesdobramento, Qt::CaseInsensitive) == 0 && ePrincipal(valor))
                valor = QVariant();
            else if (coluna.compare(kRegiaoCobertura, Qt::CaseInsensitive) == 0)
                valor = regiao(valor);
            else if (coluna.compare(kStatusEnvio, Qt::CaseInsensitive) == 0)
                valor = statusConhecido(valor);
        }
        m_contexto.insere(kPlanos, linha);
    }
}

void MesclagemPlanos::sobrescreve(qint64 seqPlano, const QSqlRecord &principal)
{
    ContextoMesclagem::Linha valores;
    // Columns missing from the package record are skipped. A null value is written as 0, except
    // for CD_OPER and NM_PLANO, which may be written null; a null CD_SITUACAO therefore writes 0.
    for (const QString &coluna : kSempreCopiadas) {
        if (!principal.contains(coluna))
            continue;
        const QVariant valor = valorPacote(principal.value(coluna));
        valores.append(
            {coluna, valor.isNull() && !kTextosSempreCopiados.contains(coluna) ? QVariant(0) : valor});
    }
    // These columns are written even when null, clearing the local value; a region of 0 is cleared
    // as well.
    for (const QString &coluna : kCopiadasOuLimpas)
        if (principal.contains(coluna))
            valores.append({coluna, coluna == kRegiaoCobertura ? regiao(principal.value(coluna))
                                                               : valorPacote(principal.value(coluna))});
    // These are written only when non-empty, so an empty package value keeps the local one. They
    // are taken as read, without valorPacote.
    for (const QString &coluna : kCopiadasSePresentes)
        if (principal.contains(coluna) && !vazio(principal.value(coluna)))
            valores.append({coluna, principal.value(coluna)});
    // All overwrite values go out in a single update of that one plan.
    m_contexto.atualiza(kPlanos, valores, kSeqPlano, seqPlano);
}

void MesclagemPlanos::atualizaSituacao(const QString &registro, const QSqlRecord &principal)
{
    // Updates are collected first and written after the local walk has closed.
    QList<std::pair<qint64, ContextoMesclagem::Linha>> alteracoes;
    {
        QSqlQuery locais = m_contexto.percorreLocal(
            QStringLiteral("SELECT SEQ_PLANO, SQ_DESDOBRAMENTO, CD_STATUS_ENVIO FROM TB_Planos "
                           "WHERE NR_REG_PLANO = ? ORDER BY SEQ_PLANO"),
            {registro});
        while (locais.next()) {
            ContextoMesclagem::Linha valores;
            // Every local plan of the registration, main plan and splits, takes the package's name
            // and LG_ALTERA_DADOS when present.
            for (const char *coluna : {"NM_PLANO", "LG_ALTERA_DADOS"})
                if (principal.contains(QLatin1String(coluna)))
                    valores.append(
                        {QLatin1String(coluna), valorPacote(principal.value(QLatin1String(coluna)))});
            // Only a sent status (1) is rewritten, to 2; rows with any other status keep it.
            if (locais.value(2).toLongLong() == kEnviado)
                valores.append({kStatusEnvio, statusConhecido(locais.value(2))});
            // Situation data goes only to the main plan, the row whose split number is empty or 0.
            if (ePrincipal(locais.value(1))) {
                if (principal.contains(QStringLiteral("CD_SITUACAO")))
                    valores.append({QStringLiteral("CD_SITUACAO"),
                                    valorPacote(principal.value(QStringLiteral("CD_SITUACAO")))});
                // Dates are copied only when non-empty, whereas the transfer and situation columns
                // below are copied even when empty, clearing them.
                for (const char *data : {"DT_SITUACAO", "DT_TRANSFERENCIA"})
                    if (!vazio(principal.value(QLatin1String(data))))
                        valores.append({QLatin1String(data), principal.value(QLatin1String(data))});
                for (const QString &coluna : kSituacaoCopiadaOuLimpa)
                    if (principal.contains(coluna))
                        valores.append({coluna, valorPacote(principal.value(coluna))});
            }
            // A row is queued even when it has collected no values.
            alteracoes.append({locais.value(0).toLongLong(), valores});
        }
    }
    for (const auto &[seqPlano, valores] : alteracoes)
        m_contexto.atualiza(kPlanos, valores, kSeqPlano, seqPlano);
    // The batch control copy runs after all the updates.
    ControleLote(m_contexto).copia(registro);
}
