/*
 * Works out where a database file dialog starts, from the application's recent list if it has an
 * entry, otherwise from a pattern in the documents folder.
 */
#include "assistance/assistant/I_GestionDernieresBasesOuvertes.h"

#include "noyau/modele/SingletonDictionnaireExtensions.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

String CheminOuvertureBase(const String& AExtension, const String& AEmplacementParDefaut, bool AVideSiDefaut) {
  String Resultat;
  bool ParDefaut = true;
  IRef<IGestionDernieresBasesOuvertes> Dernieres;
  if (TSingletonDictionnaireExtensions::TryGet(Dernieres) && Dernieres->GetNombre() > 0) {
    Resultat = Dernieres->GetChemin(0);
    ParDefaut = false;
    const QFileInfo Derniere(Resultat);
    // suffix() leaves out the dot while AExtension includes it: ".abc" is compared, not "abc".
    const String Extension = Derniere.suffix().isEmpty() ? String() : u'.' + Derniere.suffix();
    if (Extension.compare(AExtension, Qt::CaseInsensitive) != 0 && !Derniere.exists()) {
      Resultat = Derniere.path() + u"/*"_s + AExtension;
      ParDefaut = true;
    }
  } else {
    Resultat = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + u'/' + AEmplacementParDefaut +
               u'*' + AExtension;
  }
  if (!QFileInfo(Resultat).dir().exists()) {
    Resultat = u'*' + AExtension;
    ParDefaut = true;
  }
  return AVideSiDefaut && ParDefaut ? String() : Resultat;
}
