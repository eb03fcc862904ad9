/*
 * Supplies the program's usage agreement as one fixed Dutch text: the function takes no input and
 * returns the same string on every call, built from a single raw literal.
 */
#include "app/AgreementText.h"

// Kept as it reads on screen: one line of text per source line, paragraphs between empty lines.
QString agreementText()
{
    // The raw literal with the delimiter agreement keeps the quotation marks around terms and
    // every line break as typed, with no escapes; the sequence of a closing parenthesis, the word
    // agreement and a double quote would end it early, so that must never appear in the text. The
    // text starts right after the opening parenthesis and stops right before the closing one, so
    // the string has no leading or trailing newline. QStringLiteral builds the string at compile
    // time, so each call returns it without converting the text again.
    return QStringLiteral(R"agreement(Deze overeenkomst regelt het downloaden van bestanden van de websites van TOVERLAB en het gebruik van de
e-mailadressen die u op die websites vindt. Lees deze overeenkomst dus aandachtig door voordat u ons een e-mail stuurt
of iets van onze websites downloadt. Twijfelt u over een punt, neem dan eerst contact met ons op en wacht met
downloaden tot alles helder is. Wie verder gaat zonder de overeenkomst gelezen te hebben, is er evengoed aan gebonden.

Waar in deze tekst "TOVERLAB" staat, bedoelen wij het team dat de educatieve software van TOVERLAB bedenkt, tekent, maakt, verzorgt
en verspreidt, samen met iedereen die in opdracht van dat team aan de software heeft meegewerkt, zoals tekenaars, muzikanten,
vertalers, testers en de leerkrachten die ons met raad en daad bijstaan, en de kinderen die alles als eersten uitproberen.

Deze overeenkomst geldt voor alle producten van TOVERLAB: de handleidingen en andere documentatie, en alle programma's, in
al hun versies, samen met elke aanvulling, verbetering of update die later verschijnt, ook wanneer die op een andere plaats
of op een andere manier wordt aangeboden. In deze overeenkomst noemen wij al die producten samen kortweg "software", ook
wanneer het maar om een enkel bestand gaat. Ook de tekeningen, geluiden, liedjes en teksten in de programma's horen daarbij.

U mag de software gebruiken onder de voorwaarden van deze overeenkomst. De software geldt als "in gebruik" zodra ze in het
werkgeheugen van een computer is geladen of op een harde schijf of een ander opslagmedium is geïnstalleerd. Dat geldt ook
voor software die op een bestandsserver van een netwerk staat, zodat meerdere computers haar kunnen starten. Elke computer
die de software op die manier kan gebruiken, valt onder deze overeenkomst, of hij nu thuis, op school of op het werk staat.

TOVERLAB is en blijft de auteur van de software en heeft er alle rechten op die de wet aan een auteur geeft. U moet elke
verwijzing naar TOVERLAB in de software en in de documentatie laten staan zoals ze is: niet weghalen, niet verbergen en
niet veranderen. De software is freeware. Binnen de grenzen van deze overeenkomst mag u haar dus gratis gebruiken, mag u
er kopieën van maken en mag u die kopieën aan anderen doorgeven, op voorwaarde dat u telkens alle bestanden ongewijzigd
en volledig doorgeeft, samen met deze overeenkomst, en dat u er geen geld of andere vergoeding voor vraagt.

Het is niet toegestaan de software te verkopen, te verhuren of in huurkoop te geven, of haar te publiceren of te
vermenigvuldigen voor een ander doel dan eigen gebruik. Bibliotheken mogen de software niet uitlenen zonder schriftelijke
toestemming van TOVERLAB. TOVERLAB sluit elke aansprakelijkheid en elke garantie uit: u gebruikt de software op eigen
risico, en TOVERLAB is niet verantwoordelijk voor schade aan computers, programma's of gegevens, hoe die schade ook
ontstaat. U mag de software wel veranderen, vertalen of uit elkaar halen, ook door reverse engineering, maar TOVERLAB
draagt voor het resultaat daarvan en voor al de gevolgen ervan geen enkele aansprakelijkheid, ook niet tegenover anderen.

De software is gemaakt en getest op IBM-compatibele pc's. Op andere systemen, zoals OS/2, Linux of computers van Apple, kan
ze misschien ook werken, maar daarvoor geeft TOVERLAB geen enkele garantie. Hebt u een vraag, zoekt u advies of hebt u een
fout gevonden, stuur ons dan gerust een e-mail. Vermeld daarbij welk programma en welke versie u gebruikt, op welke computer,
en wat u precies deed toen de fout optrad; dan kunnen wij u sneller en beter helpen. Wij antwoorden zo snel als we kunnen.

Gegevens die over het Internet worden verstuurd, kunnen onderweg verloren gaan, worden gelezen of worden veranderd; u
draagt zelf dat risico. Bescherm uw computer met een goed en recent antivirusprogramma en controleer elk bestand
voordat u het opent. De e-mailadressen van TOVERLAB zijn alleen bedoeld voor persoonlijk gebruik. Stuur er geen spam,
geen kettingbrieven of reclame naar, en ook geen bestanden met virussen of met een onwettige inhoud. Berichten die deze
regels niet volgen, worden ongelezen verwijderd, en wie de regels blijft overtreden, krijgt van ons geen antwoord meer.

Door software van TOVERLAB te downloaden, te installeren of te gebruiken, aanvaardt u deze overeenkomst volledig en zonder enig
voorbehoud. Gaat u niet akkoord met een of meer punten, download de software dan niet, of verwijder haar meteen van uw computer
en van elk opslagmedium waarop u haar bewaard hebt. Dat geldt ook voor wie de software van iemand anders heeft gekregen.

Op deze overeenkomst is het Belgische recht van toepassing. Deze overeenkomst is de enige en volledige afspraak tussen u en TOVERLAB over
de software en vervangt alle eerdere afspraken, mondeling of schriftelijk, over hetzelfde onderwerp. Is een bepaling ervan ongeldig, dan
blijven alle andere bepalingen gewoon van kracht. Wij raden u aan een kopie van deze overeenkomst bij de software te bewaren.)agreement");
}
