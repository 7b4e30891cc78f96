/*
 * Runs calls on a sample service from end to end inside one process. A call made through the proxy
 * reaches TBoucleLocale as a frame, is turned into request bytes, served by the implementation,
 * and the reply bytes are read back into the same frame. TBoucleLocale keeps both blocks until the
 * next call, so a test can examine what travelled. The sample's methods give results easy to
 * predict from their arguments, including null objects and extreme numbers. DeclarerExemple
 * declares the classes that travel and the service itself.
 */
#pragma once
// A sample invocable interface with every parameter mode, its implementation and an owner that sends the
// proxy's calls straight to the dispatcher, keeping the bytes of the last request and reply.

#include "objets/invocation/InterfaceInvocable.h"
#include "objets/invocation/DeclarationsMetaInfosInvocation.h"

#include <boost/describe/class.hpp>

#include <algorithm>
#include <cmath>

enum class TCouleur : Byte { Rouge, Vert, Bleu };
// A value added to the enumeration must be listed here too: the description knows only the names
// it is given. The same holds for the members of the structures below.
BOOST_DESCRIBE_ENUM(TCouleur, Rouge, Vert, Bleu)

struct TPoint {
  Integer X = 0;
  QString Nom;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};
BOOST_DESCRIBE_STRUCT(TPoint, (), (X, Nom))

struct TPetit {
  Word A = 0;
  Word B = 0;
};
BOOST_DESCRIBE_STRUCT(TPetit, (), (A, B))

struct IValeur : IInterface {
  static constexpr TGUID IID = TGUID::De("{3C1D7A52-0B6E-4F81-9D2A-6E4B5C3D2F10}");
  virtual Integer GetValeur() = 0;

protected:
  // Protected, so that code holding an IValeur cannot delete the object through it.
  ~IValeur() = default;
};

// Travels as an interface: re-created with automatic freeing.
// Wrapping arithmetic: the fuzz target feeds any value to the sample.
inline Integer Enrouler(Int64 AValeur) { return static_cast<Integer>(static_cast<Cardinal>(AValeur)); }

class TValeur final : public TImplemente<TObjetSerialisable, IValeur> {
  NORVIK_CLASSE_SERIALISABLE(TValeur, TObjetSerialisable);
  explicit TValeur(Integer AValeur = 0) : TImplemente(true), FValeur(AValeur) {}
  Integer GetValeur() override { return FValeur; }
  // Writes exactly what Deserialiser reads, one Integer; the two must change together.
  void Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation) override { AFormateur.EcrireInteger(FValeur); }
  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation) override {
    FValeur = AFormateur.LireInteger();
  }

private:
  Integer FValeur;
};

// Travels as an object: re-created without automatic freeing, freed by its holder.
class TBoite final : public TObjetSerialisable {
  NORVIK_CLASSE_SERIALISABLE(TBoite, TObjetSerialisable);
  // Not freed automatically by default: whoever receives a box must free it.
  explicit TBoite(bool ALiberer = false) : TObjetSerialisable(ALiberer) {}
  Integer Contenu = 0;
  void Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation) override { AFormateur.EcrireInteger(Contenu); }
  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation) override {
    Contenu = AFormateur.LireInteger();
  }
};

using TTroisMots = std::array<Word, 3>;
using TCouleurs = TypeSet<TCouleur>;

NORVIK_INTERFACE_INVOCABLE(IExemple, "{7E5B3A10-94C2-4D6B-8F1E-2A3C4D5E6F70}",
                           (Integer, Additionner, (Integer, A)(const String&, B))                                //
                           (void, Echanger, (String&, AVar)(TSortie<Integer>, ANombre))                          //
                           (String, Joindre, (std::span<const Integer>, AValeurs)(const QList<String>&, AMots))  //
                           (void, Rien, )                                                                        //
                           (Integer, Mesurer, (Integer, A)(double, B))                                           //
                           (TPoint, Deplacer, (const TPoint&, APoint)(const TPetit&, ADecalage))                 //
                           (void, Doubler, (TBoite*, ABoite))                                                    //
                           (bool, Remplacer, (IRef<IValeur>&, A)(TSortie<Integer>, B))                           //
                           (TCouleurs, Completer, (TCouleurs, AEnsemble)(TCouleur, AAjout))                      //
                           (Integer, Sommer, (const TTroisMots&, AMots)(const TBytes&, AOctets))                 //
                           (void, Fabriquer, (TSortie<TBoite*>, ABoite)));

class TExemple final : public TImplemente<TObjetInterfacable, IExemple> {
  NORVIK_CLASSE(TExemple, TObjetInterfacable);
  TExemple() : TImplemente(true) {}

  Integer Additionner(Integer A, const String& B) override { return A + static_cast<Integer>(B.size()); }
  // The length is taken and the text reversed in place: "abc" becomes "cba" and ANombre 3.
  void Echanger(String& AVar, TSortie<Integer> ANombre) override {
    ANombre = static_cast<Integer>(AVar.size());
    std::reverse(AVar.begin(), AVar.end());
  }
  // The words come first although the numbers are the first parameter: {1, 2} with {"a", "b"}
  // gives "a-b-1-2".
  String Joindre(std::span<const Integer> AValeurs, const QList<String>& AMots) override {
    QStringList Textes(AMots);
    for (const Integer LValeur : AValeurs)
      Textes << QString::number(LValeur);
    return Textes.join(u'-');
  }
  void Rien() override { ++NombreRien; }
  Integer Mesurer(Integer A, double B) override {
    // Converting a double that is out of range or not finite to Int64 is undefined, hence 0 for
    // NaN and infinities and the bounds for the rest. Within these bounds the product with any
    // Integer also fits in an Int64. For A = 3 and B = 2.57, the factor 25.7 is cut to 25 and the
    // result is 75.
    const double Facteur = std::isfinite(B) ? std::clamp(B * 10, -2147483647.0, 2147483647.0) : 0;
    return Enrouler(Int64(A) * Int64(Facteur));
  }
  TPoint Deplacer(const TPoint& APoint, const TPetit& ADecalage) override {
    // Widened before the sum so that only Enrouler wraps: X = 10 moved by {5, 7} gives 8.
    return {Enrouler(Int64(APoint.X) + ADecalage.A - ADecalage.B), APoint.Nom + u'!'};
  }
  void Doubler(TBoite* ABoite) override {
    if (ABoite) ABoite->Contenu = Enrouler(Int64(ABoite->Contenu) * 2);
  }
  // B takes the old value before A is replaced. An A of 4 gives B = 4, a new object of 5 and true;
  // a null A gives B = -1, a new object of 0 and false.
  bool Remplacer(IRef<IValeur>& A, TSortie<Integer> B) override {
    B = A ? A->GetValeur() : -1;
    A = Creer<TValeur>(*B + 1);
    return *B > 0;
  }
  TCouleurs Completer(TCouleurs AEnsemble, TCouleur AAjout) override {
    // The set is a copy, so the caller sees the addition only in the result.
    AEnsemble.Include(AAjout);
    return AEnsemble;
  }
  Integer Sommer(const TTroisMots& AMots, const TBytes& AOctets) override {
    Integer Somme = AMots[0] + AMots[1] + AMots[2];
    // Through Byte, because char may be signed: the byte 0xFF must add 255, not -1.
    for (const char Octet : AOctets)
      Somme += static_cast<Byte>(Octet);
    return Somme;
  }
  void Fabriquer(TSortie<TBoite*> ABoite) override {
    // Ownership goes to the receiver; nothing here keeps the box.
    ABoite = Creer<TBoite>();
    (*ABoite)->Contenu = 42;
  }

  Integer NombreRien = 0;
};

// Client and server in one process, over the bytes of the parameter blocks.
class TBoucleLocale final : public TProprietaireProxy {
public:
  explicit TBoucleLocale(IInterface* AImplementation) : FImplementation(AImplementation) {}

  // The same TAppelClient writes the request and reads the reply, since it is bound to the frame
  // that receives the results. Requete is stored before serving, so an exception leaving the
  // dispatcher would leave it beside the previous call's Reponse.
  void TraiterAppel(IInfoServiceInvocable& ADescription, Integer ANumero, TTrameAppel ATrame) override {
    TAppelClient Appel(*ADescription.GetMethode(ANumero), ATrame);
    Requete = Appel.Requete(nullptr, &TFSTout::Classe);
    Reponse =
        ServirAppelService(FImplementation, ADescription.GetGuidService(), ANumero, Requete, nullptr, &TFSTout::Classe);
    Appel.LireReponse(Reponse, nullptr, &TFSTout::Classe);
  }

  TBytes Requete;
  TBytes Reponse;

private:
  // A plain pointer, neither counted nor freed here: the implementation must outlive the loop.
  IInterface* FImplementation;
};

inline void DeclarerExemple() {
  DeclarerMetaInfosInvocation();
  TValeur::DeclarerMetaInfoClasse();
  TBoite::DeclarerMetaInfoClasse();
  DeclarerServiceInvocable<IExemple>();
}
