/*
 * Holds the choice logic of the adaptation options dialog. The constructor resets the context's
 * cancel flag and fills three caption slots from the previous segmentation and lot, or from the
 * previous contract type and autogestão. Marca limits the ticks. Confirma checks them, shows a
 * message and returns false when they make no choice, and otherwise folds the ticked slots into
 * the context's option fields A, B and C. The object keeps a reference to the context, so the
 * context must outlive it.
 */
#include "OpcoesContrato.h"

#include <algorithm>

#include "common/MyMessageDlg.h"
#include "plans/ContextoAdequacao.h"

namespace {

const QString Individual = QStringLiteral("Individual ou Familiar");
const QString Empresarial = QStringLiteral("Coletivo Empresarial");
const QString Adesao = QStringLiteral("Coletivo por Adesão");

void informa(const QString &texto)
{
    MyMessageDlg(texto, Prompter::Kind::Information, Prompter::Ok);
}

} // namespace

OpcoesContrato::OpcoesContrato(Atributo atributo, ContextoAdequacao &contexto)
    : m_atributo(atributo), m_contexto(contexto)
{
    // Written on every construction, even when only the captions are read, which is why
    // NotasAdequacao builds this on a copy.
    contexto.Cancelado = QStringLiteral("N");
    // Replaces all three slots at once. A slot is visible only when its caption is non-empty, so
    // passing {} hides it: oferece("Odontológico", {}) shows one slot and hides two.
    const auto oferece = [this](const QString &primeira, const QString &segunda,
                                const QString &terceira = {}) {
        m_opcoes = {Opcao{primeira, !primeira.isEmpty()}, Opcao{segunda, !segunda.isEmpty()},
                    Opcao{terceira, !terceira.isEmpty()}};
    };
    if (atributo == Atributo::Segmentacao) {
        m_titulo = QStringLiteral("Segmentação Assistencial - Opções Disponíveis");
        // Set only for the segmentation dialog; Confirma consumes it.
        m_verificaSegmentacao = true;
        const int anterior = contexto.SegmentacaoAnterior;
        // Here lot 50 is tested before the previous-segmentation cases. With no match, every slot
        // keeps an empty caption and stays hidden.
        if (contexto.CodigoLote == 50 && anterior != 4)
            oferece(QStringLiteral("Odontológico"), {});
        else if (anterior == 9)
            oferece(QStringLiteral("Hospitalar Com Obstetrícia"),
                    QStringLiteral("Hospitalar Sem Obstetrícia"));
        else if (anterior == 12)
            oferece(QStringLiteral("Ambul. + Hospitalar com Obstetrícia"),
                    QStringLiteral("Ambul. + Hospitalar sem Obstetrícia"));
        else if (anterior == 15)
            oferece(QStringLiteral("Hospitalar Com Obstetrícia + Odontologia"),
                    QStringLiteral("Hospitalar Sem Obstetrícia + Odontologia"));
        return;
    }
    m_titulo = QStringLiteral("Contratação - Opções Disponíveis");
    const bool autogestao = contexto.autogestao();
    // For example, autogestão with previous type 4 hides Individual and shows only Empresarial.
    // Type 1 without autogestão, and any type not listed, offers nothing.
    switch (contexto.ContratacaoAnterior) {
    case 1:
        if (autogestao)
            oferece(Empresarial, Adesao);
        break;
    case 4:
        oferece(autogestao ? QString() : Individual, Empresarial);
        break;
    case 5:
        oferece(autogestao ? QString() : Individual, Adesao);
        break;
    case 6:
        oferece(Empresarial, Adesao);
        break;
    case 7:
        if (autogestao)
            oferece(Empresarial, Adesao);
        else
            oferece(Individual, Empresarial, Adesao);
        break;
    default:
        break;
    }
}

bool OpcoesContrato::ateDuas() const
{
    // True only in the contract dialog, for previous type 7, when SemOperacao is false.
    return m_atributo == Atributo::Contratacao && m_contexto.ContratacaoAnterior == 7 &&
           !m_contexto.SemOperacao;
}

int OpcoesContrato::quantasMarcadas() const
{
    return int(std::count(m_marcadas.begin(), m_marcadas.end(), true));
}

// indice must be 0 to 2. Unticking clears only that box. In single mode, ticking 2 over {T,F,F}
// gives {F,F,T}. In two mode, ticking 2 over {T,T,F} first makes three ticks; the loop then clears
// slot 0, leaving {F,T,T}.
void OpcoesContrato::Marca(int indice, bool marcada)
{
    m_marcadas[indice] = marcada;
    if (!marcada)
        return;
    if (!ateDuas()) {
        for (int outra = 0; outra < 3; ++outra)
            m_marcadas[outra] = outra == indice;
        return;
    }
    if (quantasMarcadas() > 2) {
        // A third tick gives up the first of the other two.
        for (int outra = 0; outra < 3; ++outra) {
            if (outra != indice && m_marcadas[outra]) {
                m_marcadas[outra] = false;
                break;
            }
        }
    }
}

bool OpcoesContrato::segmentacaoCombinada() const
{
    const int anterior = m_contexto.SegmentacaoAnterior;
    // Only the first two slots take part in the single-choice check.
    return anterior == 9 || anterior == 12 || anterior == 15 ||
           (m_contexto.CodigoLote == 50 && anterior != 4 && anterior != 8);
}

bool OpcoesContrato::Confirma()
{
    const bool primeira = m_marcadas[0];
    const bool segunda = m_marcadas[1];
    const int marcadas = quantasMarcadas();

    if (m_verificaSegmentacao) {
        m_verificaSegmentacao = false;
        if (segmentacaoCombinada() && primeira && segunda) {
            informa(
                QStringLiteral("Escolha apenas uma das opções de Segmentação Assistenciais disponíveis."));
            return false;
        }
    }
    const int anterior = m_contexto.ContratacaoAnterior;
    // These contract checks run for both attributes and are keyed on ContratacaoAnterior. Below 7,
    // only the first two slots count, so a lone tick on the third is refused as no choice.
    if (anterior < 7) {
        if (primeira && segunda) {
            informa(QStringLiteral("Escolha apenas uma das opções disponíveis."));
            return false;
        }
        if (!primeira && !segunda) {
            informa(QStringLiteral("Escolha uma das opções disponíveis."));
            return false;
        }
    } else if (anterior == 7 && !m_contexto.SemOperacao) {
        if (marcadas == 3) {
            informa(QStringLiteral("Escolha apenas uma ou duas das opções disponíveis."));
            return false;
        }
        if (marcadas == 0) {
            informa(QStringLiteral("Escolha uma ou duas das opções disponíveis."));
            return false;
        }
    } else if (anterior == 7 && marcadas != 1) {
        informa(QStringLiteral("Escolha apenas uma das opções disponíveis."));
        return false;
    }
    // Both run; each acts only when its So flag is set, and each clears that flag.
    aplicaSegmentacao();
    aplicaContratacao();
    return true;
}

void OpcoesContrato::aplicaSegmentacao()
{
    // Both slots collapse onto the ticked one: ticking the first copies A into B, so A and B name
    // the same segmentation.
    if (m_contexto.SoSegmentacao && segmentacaoCombinada()) {
        if (m_marcadas[0])
            m_contexto.OpcaoSegmentacaoB = m_contexto.OpcaoSegmentacaoA;
        else if (m_marcadas[1])
            m_contexto.OpcaoSegmentacaoA = m_contexto.OpcaoSegmentacaoB;
    }
    m_contexto.SoSegmentacao = false;
}

void OpcoesContrato::aplicaContratacao()
{
    if (!m_contexto.SoContratacao)
        return;
    ContextoAdequacao &c = m_contexto;
    const int anterior = c.ContratacaoAnterior;
    const auto [primeira, segunda, terceira] = m_marcadas;
    if (anterior == 4 || anterior == 5 || anterior == 6 || (anterior == 1 && c.autogestao())) {
        if (primeira)
            c.OpcaoContratacaoB = c.OpcaoContratacaoA;
        else if (segunda)
            c.OpcaoContratacaoA = c.OpcaoContratacaoB;
    } else if (anterior == 7) {
        // A pair of ticks is packed into A and B. First and third gives B = C, so A and B hold the
        // first and third choices. A single tick is copied so that A and B hold the same value.
        c.DuasContratacoes = QStringLiteral("N");
        if (primeira && segunda) {
            c.DuasContratacoes = QStringLiteral("S");
        } else if (primeira && terceira) {
            c.OpcaoContratacaoB = c.OpcaoContratacaoC;
            c.DuasContratacoes = QStringLiteral("S");
        } else if (segunda && terceira) {
            c.OpcaoContratacaoA = c.OpcaoContratacaoC;
            c.DuasContratacoes = QStringLiteral("S");
        } else if (primeira) {
            c.OpcaoContratacaoB = c.OpcaoContratacaoA;
        } else if (segunda) {
            c.OpcaoContratacaoA = c.OpcaoContratacaoB;
        } else if (terceira) {
            c.OpcaoContratacaoA = c.OpcaoContratacaoC;
        }
    }
    c.SoContratacao = false;
}

void OpcoesContrato::Cancela()
{
    m_contexto.cancela();
}
