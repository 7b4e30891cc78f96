// Helper process of the parameter-file tests: EcrivainParametres <file> <name> <count> [--depart] reads the
// file; with --depart it then writes "pret" on a line and waits for a line on its input. It adds <count>
// elements <E n="name" i="0..count-1"/> to the section "Essai", writing the file after each one. A write
// refused because another process changed the file reads the file again and adds the element anew, as an
// owner's handler does. Exit code 0 when every element was written.

#include "application/PersistanceParametresApplicatif.h"
#include "objets/xml/XMLUtils.h"
#include "plateforme/Exceptions.h"

#include <QString>

#include <cstdio>

namespace {

class TTraitementRelecture final
    : public TImplemente<TObjetInterfacable, ITraitementModifExternePersistanceApplicatif> {
  NORVIK_CLASSE(TTraitementRelecture, TObjetInterfacable);

  TTraitementRelecture() : TImplemente(true) {}
  void SurModificationExterne(IPersistanceParametresApplicatif* APersistance, bool) override {
    APersistance->LireFichier();
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) return 2;
  try {
    const IRef<IPersistanceParametresApplicatifPartages> Fichier =
        TPersistanceParametresApplicatif::Create(QString::fromLocal8Bit(argv[1]), u"2.5"_s);
    Fichier->SetTraitementModifExterne(Creer<TTraitementRelecture>());
    const QString Nom = QString::fromLocal8Bit(argv[2]);
    const int Nombre = QString::fromLocal8Bit(argv[3]).toInt();
    if (argc == 5) {
      std::puts("pret");
      std::fflush(stdout);
      char LLigne[16];
      if (!std::fgets(LLigne, sizeof LLigne, stdin)) return 3;
    }
    for (int I = 0; I < Nombre; ++I) {
      do {
        const IDOMElement LElement =
            IDOMElement::Depuis(TXMLUtils::AjouterNoeudFils(Fichier->AjouterNoeud(u"Essai"_s, 0, false), u"E"_s));
        LElement.setAttribute(u"n"_s, Nom);
        LElement.setAttribute(u"i"_s, QString::number(I));
      } while (!Fichier->EcrireFichier());
    }
  } catch (const Exception& E) {
    std::fprintf(stderr, "%s\n", E.what());
    return 1;
  }
  return 0;
}
