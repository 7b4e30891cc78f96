/*
 * Looks for proxy settings that would work and turns them into proposals. Traiter first runs each
 * known script against the test URLs, then tries direct access and each known proxy on the same
 * URLs; only when both passes are finished does Decider compare the results. Decider builds a
 * table of proxies by URLs, from which it judges the system's settings, pairs of http and https
 * proxies, and the scripts. An empty proxy means direct access throughout, and an empty script URL
 * means WPAD.
 */
#include "http/verification/TraitementRechercheAutresConfigClientsHttp.h"

#include "http/url/Type_UrlDecomposee.h"
#include "plateforme/Locale.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

qsizetype IndiceSansCasse(const QStringList& AListe, const String& ATexte) {
  for (qsizetype I = 0; I < AListe.size(); ++I)
    if (AListe.at(I).compare(ATexte, Qt::CaseInsensitive) == 0) return I;
  return -1;
}

}  // namespace

bool TTraitementsTestTabProxiesClientsHttp::EffectuerTraitements(const QStringList& AProxies,
                                                                 const QStringList& AUrlsTest,
                                                                 TypeConfigClientsHttp& AConfig) {
  CompleterTraitements(
      FTraitements, AProxies, [](const TTraitementsTestProxyClientsHttp& A) { return A.GetProxy(); },
      [this](const String& AProxy) {
        return std::make_unique<TTraitementsTestProxyClientsHttp>(FThreadConfig, FConfigInit, AProxy);
      });
  bool Acheve = true;
  // The call stands to the left of && so that an unfinished group does not keep the following ones
  // from running.
  for (const auto& Groupe : FTraitements)
    Acheve = Groupe->EffectuerTraitements(AUrlsTest, AConfig) && Acheve;
  return Acheve;
}

TypeTabResultatsTestsConfigClientsHttp TTraitementsTestTabProxiesClientsHttp::GetTabResultatsDeProxy(
    const String& AProxy) const {
  for (const auto& Groupe : FTraitements)
    if (Groupe->GetProxy().compare(AProxy, Qt::CaseInsensitive) == 0) return Groupe->GetTabResultats();
  return {};
}

TypeTabDemandesAuthProxy TTraitementsTestTabProxiesClientsHttp::GetTabDemandesAuthProxy() const {
  TypeTabDemandesAuthProxy Demandes;
  for (const auto& Groupe : FTraitements)
    FusionnerDemandesAuthProxy(Demandes, Groupe->GetTabDemandesAuthProxy());
  return Demandes;
}

bool TTraitementsAutoProxyUrlConfigClientsHttp::EffectuerTraitements(const QStringList& AUrlsTest,
                                                                     TypeConfigClientsHttp& AConfig) {
  CompleterTraitements(
      FTraitements, AUrlsTest, [](const TTraitementAutoProxy& A) { return A.GetUrl(); },
      [this](const String& AUrl) {
        return IRef<TTraitementAutoProxy>(
            new TTraitementAutoProxy(nullptr, FThreadConfig, FInfoCreation, FUrlConfig, AUrl));
      });
  bool Acheve = true;
  for (const auto& Traitement : FTraitements) {
    Traitement->Traiter(AConfig);
    Acheve = Acheve && Traitement->EstAcheve();
  }
  return Acheve;
}

// Gives one entry per test URL, in the order of AUrlsTest, because Decider reads the list by URL
// index.
QStringList TTraitementsAutoProxyUrlConfigClientsHttp::GetProxiesTrouves(const QStringList& AUrlsTest) const {
  QStringList Proxies;
  bool Echec = false;
  for (const String& Url : AUrlsTest) {
    String Proxy;
    for (const auto& Traitement : FTraitements)
      if (Traitement->GetUrl().compare(Url, Qt::CaseInsensitive) == 0) {
        // A failure is kept for the URLs that follow: if the second of three fails, the result is
        // the first one's proxy and two empty texts, which Decider then judges as direct access.
        Echec = Echec || !Traitement->GetSucces();
        if (!Echec) Proxy = Traitement->GetProxy();
      }
    Proxies.append(Proxy);
  }
  return Proxies;
}

bool TTraitementsAutoProxyTabUrlConfigClientsHttp::EffectuerTraitements(const QStringList& AUrlsConfig,
                                                                        const QStringList& AUrlsTest,
                                                                        TypeConfigClientsHttp& AConfig) {
  CompleterTraitements(
      FTraitements, AUrlsConfig, [](const TTraitementsAutoProxyUrlConfigClientsHttp& A) { return A.GetUrlConfig(); },
      [this](const String& AUrlConfig) {
        return std::make_unique<TTraitementsAutoProxyUrlConfigClientsHttp>(FThreadConfig, FInfoCreation, AUrlConfig);
      });
  bool Acheve = true;
  for (const auto& Groupe : FTraitements)
    Acheve = Groupe->EffectuerTraitements(AUrlsTest, AConfig) && Acheve;
  return Acheve;
}

QStringList TTraitementsAutoProxyTabUrlConfigClientsHttp::GetProxiesTrouves(const String& AUrlConfig,
                                                                            const QStringList& AUrlsTest) const {
  for (const auto& Groupe : FTraitements)
    if (Groupe->GetUrlConfig().compare(AUrlConfig, Qt::CaseInsensitive) == 0)
      return Groupe->GetProxiesTrouves(AUrlsTest);
  // An unknown script still gets one empty text per URL, so that reading by URL index stays in
  // range.
  return QStringList(AUrlsTest.size());
}

void TTraitementRechercheAutresConfigClientsHttp::Traiter(TypeConfigClientsHttp& AConfig) {
  if (EstAcheve()) return;
  // The empty script URL is WPAD's auto-detection, searched whatever the current kind.
  const QStringList UrlsConfig = AConfig.GetTabUrlConfigProxiesConnues() + QStringList{String()};
  const QStringList UrlsTest = AConfig.GetTabUrlTestPlusBuiltIn();
  const bool ScriptsAcheves = FTraitementsAutoProxy.EffectuerTraitements(UrlsConfig, UrlsTest, AConfig);
  // Direct access must come first: PropositionsConfigNorvik takes row 0 of the results for it. The
  // known proxies are read after the scripts' pass, which may change AConfig, so that one added
  // there is tested in the same run.
  const QStringList Proxies = QStringList{String()} + AConfig.GetTabProxiesConnus();
  const bool TestsAcheves = FTraitementsTest.EffectuerTraitements(Proxies, UrlsTest, AConfig);
  // Both passes have been run by now, even if the first is unfinished. Deciding on partial results
  // would count a test not yet done as a failure.
  if (!ScriptsAcheves || !TestsAcheves) return;
  Decider(AConfig, UrlsConfig, Proxies, UrlsTest);
  FTabDemandesAuthProxy = FTraitementsTest.GetTabDemandesAuthProxy();
  // Signalled last, when the proposals and the authentication requests are both filled in.
  SignalerAcheve();
}

// Works in two steps: finds which proxies serve each scheme, then pairs one for http with one for
// https. AProxies must start with direct access, and AFonctionne must have one row per proxy and
// one column per URL.
TypeTabPropositionsModifConfigClientsHttp PropositionsConfigNorvik(
    const QStringList& AProxies, const QList<TypeUrlDecomposee>& AUrls, const QList<QList<bool>>& AFonctionne,
    bool ASystemeFonctionne, const String& AProxyHttpSysteme, const String& AProxyHttpsSysteme) {
  // Utilisable[i][k]: proxy i serves scheme k (0 http, 1 https).
  std::vector<std::array<bool, 2>> Utilisable(static_cast<size_t>(AProxies.size()));
  for (int K = 0; K < 2; ++K) {
    QList<qsizetype> DuSchema, EchecsDirects;
    for (qsizetype J = 0; J < AUrls.size(); ++J)
      if (AUrls[J].Https == (K == 1)) {
        DuSchema.append(J);
        if (!AFonctionne[0][J]) EchecsDirects.append(J);
      }
    for (qsizetype I = 0; I < AProxies.size(); ++I) {
      const auto Par = [&](qsizetype AJ) { return AFonctionne[I][AJ]; };
      // When direct access fails somewhere, a proxy must answer all those URLs, and may miss
      // others: if direct reaches only A among A, B and C, a proxy answering B and C is usable.
      // When direct access fails nowhere, one answer is enough. A scheme without test URLs has no
      // usable proxy, hence no proposal.
      Utilisable[I][K] = EchecsDirects.isEmpty() ? std::any_of(DuSchema.cbegin(), DuSchema.cend(), Par)
                                                 : std::all_of(EchecsDirects.cbegin(), EchecsDirects.cend(), Par);
    }
  }
  TypeTabPropositionsModifConfigClientsHttp Propositions;
  for (qsizetype I = 0; I < AProxies.size(); ++I) {
    if (!Utilisable[I][0]) continue;
    for (qsizetype P = 0; P < AProxies.size(); ++P) {
      // A proxy serving both schemes is paired only with itself; two different ones are paired
      // only if each serves just its own scheme. With X serving both, Y http only and Z https
      // only, the pairs are X-X and Y-Z, not X-Z or Y-X.
      if (!Utilisable[P][1] || (P != I && (Utilisable[I][1] || Utilisable[P][0]))) continue;
      // This pair would repeat the system's settings, which Decider has already proposed when they
      // work.
      if (ASystemeFonctionne && AnsiSameText(AProxies.at(I), AProxyHttpSysteme) &&
          AnsiSameText(AProxies.at(P), AProxyHttpsSysteme))
        continue;
      TypePropositionModifConfigClientsHttp Proposition{
          TypeGenreConfigProxyClientsHttp::gcpConfigNorvik, AProxies.at(I), AProxies.at(P), {}, {}};
      for (qsizetype J = 0; J < AUrls.size(); ++J)
        if (AFonctionne[0][J] && !AFonctionne[AUrls[J].Https ? P : I][J])
          TypeConfigClientsHttp::InsererDansTabExceptions(AUrls[J].NomServeur, Proposition.TabExceptionsProxiesNorvik);
      Propositions.append(Proposition);
    }
  }
  return Propositions;
}

void TTraitementRechercheAutresConfigClientsHttp::Decider(const TypeConfigClientsHttp& AConfig,
                                                          const QStringList& AUrlsConfig, const QStringList& AProxies,
                                                          const QStringList& AUrlsTest) {
  const qsizetype NombreUrls = AUrlsTest.size();
  QList<TypeUrlDecomposee> Urls(NombreUrls);
  for (qsizetype J = 0; J < NombreUrls; ++J)
    Urls[J].TrySetUrlComplete(AUrlsTest.at(J));
  // Fonctionne[i][j]: the server of URL j answered through proxy i, whatever its status.
  QList<QList<bool>> Fonctionne(AProxies.size(), QList<bool>(NombreUrls, false));
  for (qsizetype I = 0; I < AProxies.size(); ++I) {
    const TypeTabResultatsTestsConfigClientsHttp Resultats = FTraitementsTest.GetTabResultatsDeProxy(AProxies.at(I));
    for (qsizetype J = 0; J < NombreUrls; ++J) {
      TypeResultatTestConfigClientsHttp Resultat;
      Fonctionne[I][J] = TryGetResultatTest(Resultats, AUrlsTest.at(J), Resultat) &&
                         (Resultat.Etat == TypeEtatTestConfigClientsHttp::etcErreurServeur ||
                          Resultat.Etat == TypeEtatTestConfigClientsHttp::etcSucces);
    }
  }
  // A proxy absent from the tested list counts as not working; the empty text is found at index 0,
  // direct access.
  const auto FonctionnePar = [&](const String& AProxy, qsizetype AJ) {
    const qsizetype I = IndiceSansCasse(AProxies, AProxy);
    return I >= 0 && Fonctionne[I][AJ];
  };

  FTabPropositions.clear();
  bool SystemeFonctionne = true;
  for (qsizetype J = 0; J < NombreUrls; ++J) {
    const String Proxy = AConfig.GetProxyEffectifConfigSysteme(Urls[J].NomServeur, Urls[J].Https);
    // Only a tested proxy that failed rules the system's settings out; one absent from the list is
    // not held against them, unlike in the scripts' check below.
    if (IndiceSansCasse(AProxies, Proxy) >= 0 && !FonctionnePar(Proxy, J)) SystemeFonctionne = false;
  }
  if (SystemeFonctionne) FTabPropositions.append({TypeGenreConfigProxyClientsHttp::gcpConfigSysteme, {}, {}, {}, {}});
  FTabPropositions += PropositionsConfigNorvik(AProxies, Urls, Fonctionne, SystemeFonctionne,
                                               AConfig.GetProxyHttpSysteme(), AConfig.GetProxyHttpsSysteme());

  for (const String& UrlConfig : AUrlsConfig) {
    const QStringList Trouves = FTraitementsAutoProxy.GetProxiesTrouves(UrlConfig, AUrlsTest);
    bool Valable = true;
    // A script must work for every test URL, each through the proxy it gave for that URL; a single
    // miss drops it, since no exceptions are proposed with a script.
    for (qsizetype J = 0; J < NombreUrls && Valable; ++J)
      Valable = FonctionnePar(Trouves.at(J), J);
    if (!Valable) continue;
    if (UrlConfig.isEmpty())
      FTabPropositions.append({TypeGenreConfigProxyClientsHttp::gcpWpad, {}, {}, {}, {}});
    else
      FTabPropositions.append({TypeGenreConfigProxyClientsHttp::gcpUrlConfig, {}, {}, {}, UrlConfig});
  }
}
