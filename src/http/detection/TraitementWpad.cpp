#include "http/detection/TraitementWpad.h"

#include <QFile>
#include <QRegularExpression>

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

String DetecterUrlWpadParDns() {
  for (const String& Candidat : CandidatsWpad(DomaineLocalWpad())) {
    addrinfo* Resultats = nullptr;
    if (::getaddrinfo(Candidat.toUtf8().constData(), nullptr, nullptr, &Resultats) != 0) continue;
    ::freeaddrinfo(Resultats);
    return u"http://"_s + Candidat + u"/wpad.dat"_s;
  }
  return {};
}

void TThreadWpad::Execute() {
  if (FCible == WINHTTP_AUTO_DETECT_TYPE_DNS_A) FUrl = DetecterUrlWpadParDns();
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
