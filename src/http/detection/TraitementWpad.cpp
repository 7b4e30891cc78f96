#include "http/detection/TraitementWpad.h"

#include "objets/options/OptionsLibrairies.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <netdb.h>
#include <unistd.h>

String DomaineLocalWpad() {
  static const QRegularExpression Blancs(u"\\s+"_s);
  const QStringList Variable = qEnvironmentVariable("LOCALDOMAIN").split(Blancs, Qt::SkipEmptyParts);
  if (!Variable.isEmpty()) return Variable.first();
  QFile Resolveur(u"/etc/resolv.conf"_s);
  if (Resolveur.open(QIODevice::ReadOnly | QIODevice::Text)) {
    while (!Resolveur.atEnd()) {
      const QStringList Mots = String::fromUtf8(Resolveur.readLine()).split(Blancs, Qt::SkipEmptyParts);
      if (Mots.size() >= 2 && (Mots.first() == u"search"_s || Mots.first() == u"domain"_s)) return Mots.at(1);
    }
  }
  char Hote[256] = {};
  if (::gethostname(Hote, sizeof(Hote) - 1) != 0) return {};
  addrinfo Indications{};
  Indications.ai_flags = AI_CANONNAME;
  addrinfo* Resultats = nullptr;
  String Nom = String::fromUtf8(Hote);
  if (::getaddrinfo(Hote, nullptr, &Indications, &Resultats) == 0) {
    if (Resultats && Resultats->ai_canonname) Nom = String::fromUtf8(Resultats->ai_canonname);
    ::freeaddrinfo(Resultats);
  }
  const qsizetype Point = Nom.indexOf(u'.');
  return Point < 0 ? String() : Nom.mid(Point + 1);
}

QStringList CandidatsWpad(const String& ADomaine) {
  QStringList Etiquettes = ADomaine.split(u'.', Qt::SkipEmptyParts);
  QStringList Candidats;
  while (Etiquettes.size() >= 2) {
    Candidats.append(u"wpad."_s + Etiquettes.join(u'.'));
    Etiquettes.removeFirst();
  }
  return Candidats;
}

bool ResoudreNomWpad(const String& ANom) {
  addrinfo* Resultats = nullptr;
  if (::getaddrinfo(ANom.toUtf8().constData(), nullptr, nullptr, &Resultats) != 0) return false;
  ::freeaddrinfo(Resultats);
  return true;
}

String DetecterUrlWpadParDns(const QStringList& ACandidats, const TResolveurWpad& AResolveur, Int64 ADelaiMs) {
  // Shared with the threads, which may outlive the wait.
  struct TResolutions {
    std::mutex Verrou;
    std::condition_variable Fin;
    std::vector<std::optional<bool>> Resultats;
  };
  const auto Resolutions = std::make_shared<TResolutions>();
  Resolutions->Resultats.resize(static_cast<std::size_t>(ACandidats.size()));
  for (std::size_t I = 0; I < Resolutions->Resultats.size(); ++I)
    std::thread([Resolutions, AResolveur, I, Nom = ACandidats.at(static_cast<qsizetype>(I))] {
      const bool Resolu = AResolveur(Nom);
      const std::lock_guard Garde(Resolutions->Verrou);
      Resolutions->Resultats[I] = Resolu;
      Resolutions->Fin.notify_one();
    }).detach();
  // The first candidate that resolves, in order; AAttendre: an unanswered one before it may still resolve.
  const auto Premier = [&Resolutions](bool AAttendre) -> std::optional<std::size_t> {
    for (std::size_t I = 0; I < Resolutions->Resultats.size(); ++I) {
      const std::optional<bool>& Resultat = Resolutions->Resultats[I];
      if (!Resultat && AAttendre) return std::nullopt;
      if (Resultat.value_or(false)) return I;
    }
    return Resolutions->Resultats.size();
  };
  std::unique_lock Garde(Resolutions->Verrou);
  std::optional<std::size_t> Trouve;
  Resolutions->Fin.wait_for(Garde, std::chrono::milliseconds(std::max<Int64>(ADelaiMs, 0)),
                            [&] { return (Trouve = Premier(true)).has_value(); });
  if (!Trouve) Trouve = Premier(false);
  if (*Trouve == Resolutions->Resultats.size()) return {};
  return u"http://"_s + ACandidats.at(static_cast<qsizetype>(*Trouve)) + u"/wpad.dat"_s;
}

String DetecterUrlWpadParDns(Int64 ADelaiMs) {
  return DetecterUrlWpadParDns(CandidatsWpad(DomaineLocalWpad()), ResoudreNomWpad, ADelaiMs);
}

TThreadWpad::TThreadWpad(TThreadConfigClientsHttp* AThreadConfig, Cardinal ACible)
    : TThreadTraitementConfigClientsHttp(AThreadConfig),
      FCible(ACible),
      FDelaiMs(OptionsLibrairies().reseau.DelaiMaxScriptProxy) {}

void TThreadWpad::Execute() {
  if (FCible == WINHTTP_AUTO_DETECT_TYPE_DNS_A) FUrl = DetecterUrlWpadParDns(FDelaiMs);
}

TTraitementWpad::TTraitementWpad(const IRef<IReveilThread>& AReveilThread, TThreadConfigClientsHttp* AThreadConfig,
                                 Cardinal ACible)
    : TTraitementConfigClientsHttp(AReveilThread), FThread(std::make_unique<TThreadWpad>(AThreadConfig, ACible)) {
  FThread->Start();
}

void TTraitementWpad::Traiter(TypeConfigClientsHttp& AConfig) {
  if (EstAcheve() || !FThread->Finished()) return;
  if (!FThread->GetUrl().isEmpty()) {
    if (AConfig.GetUrlConfigProxies().isEmpty())
      AConfig.SetUrlConfigProxies(FThread->GetUrl());
    else
      AConfig.AjouterUrlConfigProxiesConnue(FThread->GetUrl());
  }
  SignalerAcheve();
}
