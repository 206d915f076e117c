#pragma once

#include <memory>
#include <optional>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include "plans/AreaAtuacaoPlano.h"
#include "plans/ConfirmacaoInfoPlano.h"
#include "plans/CriticaAreaAtuacao.h"
#include "plans/ListaMarcacao.h"
#include "plans/PlanoEmEdicao.h"
#include "plans/ValidacaoInfoPlano.h"

class TDmConexao;
class TDMReqInfo;
class TdmInfoPlano;

// The plan-information window without its widgets: one plan row with its area, free-choice
// coverage types and additional services, what the window may enable, the edits, and "Confirmar",
// which checks, asks, derives the region and consistency and writes everything in one
// transaction (ConfirmacaoInfoPlano). Every message goes through MyMessageDlg.
class InfoPlano {
public:
    using Resultado = ConfirmacaoInfoPlano::Resultado;
    enum class Classificacao {
        Aceita,
        Restaurada,    // refused or answered No: show CD_CLASSIF_PRODUTO again
        ConfirmaAgora, // "Sistema de desconto" confirmed: the window runs Confirma at once
    };
    enum class SubPaginaArea { Nenhuma, PorUf, PorMunicipio };
    enum class Lista { TiposCobertura, Servicos };
    struct Habilitacao {
        bool nome = false;          // "Nome comercial"
        bool classificacao = false; // "Classificação"
        bool dadosGerais = false;   // every other general field, under the finer flags below
        bool posEstabelecido = false;
        bool misto = false;
        bool opcaoPosEstabelecido = false;
        bool participacao = false;
        bool vinculo = false;
        bool acomodacao = false;
        bool fatorModerador = false;
        bool ultimaComercializacao = false; // the last-marketing date and the technical-note group
        bool paginasDoPlano = false;        // area, free-choice, services and network pages shown
        bool paginaArea = false;            // "Área de atuação" enabled
        SubPaginaArea subPaginaArea = SubPaginaArea::Nenhuma;
        bool areaEditavel = false;      // the move buttons of the shown sub-page
        bool livreEscolha = false;      // the free-choice question
        bool listas = false;            // the two check lists
        bool confirmar = false;         // "Confirmar", "Marcar todos", "Desmarcar todos"
        bool protocoloRegistro = false; // the footer with NR_PROTOCOLO_REGISTRO
    };

    InfoPlano(TDmConexao &conexao, const TDMReqInfo &reqInfo, const TdmInfoPlano &dmInfoPlano);
    ~InfoPlano();
    InfoPlano(const InfoPlano &) = delete;
    InfoPlano &operator=(const InfoPlano &) = delete;

    // Opens the plan row of that sequence with its lists; throws QelmError when there is none.
    void Carrega(int seqPlano);
    // "Cancelar": every pending change is dropped; the plan reads as stored.
    void Cancela();
    // "Confirmar". A plan already sent is refused without a message.
    Resultado Confirma();
    // What a refused confirmation focuses; Campo::Nenhum on the first page.
    ValidacaoInfoPlano::Falha Falha() const;

    const PlanoEmEdicao &Plano() const { return m_plano; }
    Habilitacao habilitacao() const;
    QString NrRegistroFormatado() const;
    // "Data de Registro" of the header: a registered plan's own date, empty for the others.
    QString DataRegistro() const;
    // The region the area gives now (0 none), or the stored one for a coverage kind that gives none.
    QVariant RegiaoDerivada();
    QString DescricaoRegiaoCobertura();

    // The edits. Each answers false, changing nothing, when its control is disabled or the value is
    // not one the control offers.
    bool DefineNome(const QString &nome);
    Classificacao DefineClassificacao(int classificacao);
    bool DefineInicioComercializacao(const QString &digitada);
    bool DefineComercializado(const QString &simNao);
    bool DefineUltimaComercializacao(const QString &digitada);
    bool DefineDataProtocolo(const QString &digitada);
    bool DefineProtocolo(const QString &protocolo);
    bool DefineTipoFinanc(int tipo);
    bool DefineOpcaoPosEstabelecido(const QString &opcao);
    bool DefinePadraoAcomodacao(const QString &padrao);
    bool DefineParticipacao(const QString &participacao);
    bool DefineCoparticipacao(bool marca);
    bool DefineFranquia(bool marca);
    bool DefineVinculoAtivo(bool marca);
    bool DefineVinculoInativo(bool marca);
    bool DefineSemVinculo(bool marca);
    bool DefineLivreEscolha(const QString &simNao);

    const QList<ListaMarcacao::Item> &Itens(Lista lista) const;
    bool Marca(Lista lista, int codigo, bool marca);
    // "Marcar todos" / "Desmarcar todos".
    void MarcaTodos(Lista lista, bool marca);

    // The lists of the area page.
    AreaAtuacaoPlano &Area() { return m_area; }
    // ">" / ">>" and "<" / "<<" with the selected or all listed items; false when the sub-page's
    // buttons are disabled.
    bool IncluiUfs(const QStringList &ufs);
    bool RemoveUfs(const QStringList &ufs);
    bool IncluiMunicipios(const QList<int> &ids);
    bool RemoveMunicipios(const QList<int> &ids);

    // The "Rede" page: the establishments linked to the registration number, DocumentoFormatado
    // holding the masked document.
    QList<QVariantMap> Rede() const;

private:
    void leDoBanco();
    void limpaInaplicaveis();
    void aplicaRegrasListas();
    QSet<int> coberturasGravadas() const;
    bool editavel() const;
    SubPaginaArea subPaginaArea() const;
    bool moveArea(SubPaginaArea subPagina) const;
    ListaMarcacao &lista(Lista lista) const;
    // The registered plan's classification; nothing when there is no registered plan.
    std::optional<QVariant> classificacaoOriginal() const;

    TDmConexao &m_conexao;
    const TDMReqInfo &m_reqInfo;
    const TdmInfoPlano &m_dmInfoPlano;
    CriticaAreaAtuacao m_regrasArea;
    PlanoEmEdicao m_plano;
    AreaAtuacaoPlano m_area;
    std::unique_ptr<ListaMarcacao> m_tiposCobertura;
    std::unique_ptr<ListaMarcacao> m_servicos;
    std::unique_ptr<ConfirmacaoInfoPlano> m_confirmacao;
};
