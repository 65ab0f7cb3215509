<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL" sourcelanguage="en">
<context>
    <name>corvex::AboutDialog</name>
    <message>
        <source>About %1</source>
        <translation>Over %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versie %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Copyright © Velmora. Free software under the GNU General Public License, version 3 or (at your option) any later version (GPL-3.0-or-later); it comes with no warranty.</source>
        <translation>Copyright © Velmora. Vrije software onder de GNU General Public License, versie 3 of (naar keuze) een latere versie (GPL-3.0-or-later); zonder enige garantie.</translation>
    </message>
    <message>
        <source>Prepares the RDS data of a Tesselink encoder (identification, programme type, traffic flags, alternative frequencies, clock time, PS pages, RadioText and the weekly schedule) and exchanges it with the encoder over a serial line.</source>
        <translation>Bereidt de RDS-gegevens van een Tesselink-encoder voor (identificatie, programmatype, verkeersvlaggen, alternatieve frequenties, kloktijd, PS-pagina’s, RadioText en het weekschema) en wisselt ze via een seriële lijn uit met de encoder.</translation>
    </message>
</context>
<context>
    <name>corvex::AfCheck</name>
    <message>
        <source>%1 and %2</source>
        <translation>%1 en %2</translation>
    </message>
    <message>
        <source>Not broadcast: %1 MHz is outside %2 to %3 MHz; it goes out as 0 (no frequency).</source>
        <translation>Niet uitgezonden: %1 MHz ligt buiten %2 tot %3 MHz; gaat uit als 0 (geen frequentie).</translation>
    </message>
    <message>
        <source>Not broadcast: &quot;%1&quot; is not a frequency; it goes out as 0 (no frequency).</source>
        <translation>Niet uitgezonden: ‘%1’ is geen frequentie; gaat uit als 0 (geen frequentie).</translation>
    </message>
    <message>
        <source>Goes out as %1 MHz, the nearest 0.1 MHz step.</source>
        <translation>Gaat uit als %1 MHz, de dichtstbijzijnde stap van 0,1 MHz.</translation>
    </message>
    <message>
        <source>AF %1</source>
        <translation>AF %1</translation>
    </message>
    <message>
        <source>%1 is outside %2–%3 MHz and goes out as no frequency.</source>
        <translation>%1 ligt buiten %2–%3 MHz en gaat uit als geen frequentie.</translation>
    </message>
    <message>
        <source>%1 are outside %2–%3 MHz and go out as no frequency.</source>
        <translation>%1 liggen buiten %2–%3 MHz en gaan uit als geen frequentie.</translation>
    </message>
    <message>
        <source>%1 is not a frequency and goes out as no frequency.</source>
        <translation>%1 is geen frequentie en gaat uit als geen frequentie.</translation>
    </message>
    <message>
        <source>%1 are not frequencies and go out as no frequency.</source>
        <translation>%1 zijn geen frequenties en gaan uit als geen frequentie.</translation>
    </message>
    <message>
        <source>%1 Send anyway?</source>
        <translation>%1 Toch verzenden?</translation>
    </message>
    <message>
        <source>Cannot be sent: the PI code must be four hexadecimal digits (0-9, A-F).</source>
        <translation>Kan niet worden verzonden: de PI-code moet uit vier hexadecimale cijfers bestaan (0-9, A-F).</translation>
    </message>
</context>
<context>
    <name>corvex::BasicTab</name>
    <message>
        <source>Identification</source>
        <translation>Identificatie</translation>
    </message>
    <message>
        <source>PI</source>
        <translation>PI</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programma</translation>
    </message>
    <message>
        <source>Program Type</source>
        <translation>Type (PTY)</translation>
    </message>
    <message>
        <source>Music / Speech</source>
        <translation>Muziek/Spraak</translation>
    </message>
    <message>
        <source>Traffic</source>
        <translation>Verkeer</translation>
    </message>
    <message>
        <source>Traffic Program</source>
        <translation>Verkeersprogramma (TP)</translation>
    </message>
    <message>
        <source>Traffic Announcement</source>
        <translation>Verkeersbericht (TA)</translation>
    </message>
    <message>
        <source>Time and Date</source>
        <translation>Tijd en datum</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Gelijkzetten</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Wijzigen</translation>
    </message>
    <message>
        <source>Send CT Information</source>
        <translation>Tijd (CT) verzenden</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aan</translation>
    </message>
    <message>
        <source>PC</source>
        <translation>PC</translation>
    </message>
    <message>
        <source>RDS</source>
        <translation>RDS</translation>
    </message>
    <message>
        <source>Decoder Identification</source>
        <translation>Decoder (DI)</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>Stereo</translation>
    </message>
    <message>
        <source>Artificial Head</source>
        <translation>Kunsthoofd</translation>
    </message>
    <message>
        <source>Compressed</source>
        <translation>Gecomprimeerd</translation>
    </message>
    <message>
        <source>Dynamic PTY</source>
        <translation>Dynamisch PTY</translation>
    </message>
    <message>
        <source>Alternative Frequencies</source>
        <translation>Alternatieve frequenties</translation>
    </message>
    <message>
        <source>AF %1</source>
        <translation>AF %1</translation>
    </message>
    <message>
        <source>MHz</source>
        <translation>MHz</translation>
    </message>
    <message>
        <source>&amp;Read</source>
        <translation>&amp;Lezen</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>Ver&amp;zenden</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>W&amp;issen</translation>
    </message>
</context>
<context>
    <name>corvex::ButtonMnemonics</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuleren</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Sluiten</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>Op&amp;slaan</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Verwerpen</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nee</translation>
    </message>
</context>
<context>
    <name>corvex::ClockDialog</name>
    <message>
        <source>Modify RDS Time and Date</source>
        <translation>RDS-tijd en -datum wijzigen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuleren</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tijd</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Verschuiving</translation>
    </message>
</context>
<context>
    <name>corvex::CompareDialog</name>
    <message>
        <source>Compare with Encoder</source>
        <translation>Vergelijken met encoder</translation>
    </message>
    <message>
        <source>The encoder holds what these settings would send.</source>
        <translation>De encoder bevat wat deze instellingen zouden verzenden.</translation>
    </message>
    <message numerus="yes">
        <source>%n value(s) differ. Double-click one to go to it.</source>
        <translation>
            <numerusform>%n waarde verschilt. Dubbelklik om ernaartoe te gaan.</numerusform>
            <numerusform>%n waarden verschillen. Dubbelklik op een waarde om ernaartoe te gaan.</numerusform>
        </translation>
    </message>
    <message>
        <source>Where</source>
        <translation>Waar</translation>
    </message>
    <message>
        <source>These settings</source>
        <translation>Deze instellingen</translation>
    </message>
    <message>
        <source>Encoder</source>
        <translation>Encoder</translation>
    </message>
    <message>
        <source>&amp;Take Encoder&apos;s Values</source>
        <translation>Waarden van &amp;encoder overnemen</translation>
    </message>
    <message>
        <source>Replaces the settings with the encoder&apos;s values where they differ; Edit → Undo takes them back in one step</source>
        <translation>Vervangt de instellingen door de waarden van de encoder waar ze verschillen; Bewerken → Ongedaan maken draait dat in één stap terug</translation>
    </message>
    <message>
        <source>&amp;Send Mine</source>
        <translation>&amp;Mijne verzenden</translation>
    </message>
</context>
<context>
    <name>corvex::CoreNames</name>
    <message>
        <source>Monday</source>
        <translation>Maandag</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Dinsdag</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Woensdag</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Donderdag</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Vrijdag</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Zaterdag</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Zondag</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Basis</translation>
    </message>
    <message>
        <source>PSN page %1</source>
        <translation>PSN-pagina %1</translation>
    </message>
    <message>
        <source>Schedule %1</source>
        <translation>Schema %1</translation>
    </message>
    <message>
        <source>Radiotext</source>
        <translation>Radiotext</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Controle</translation>
    </message>
    <message>
        <source>Read All</source>
        <translation>Alles lezen</translation>
    </message>
    <message>
        <source>Send All</source>
        <translation>Alles verzenden</translation>
    </message>
    <message>
        <source>Send Changes</source>
        <translation>Wijzigingen verzenden</translation>
    </message>
    <message>
        <source>Compare with Encoder</source>
        <translation>Vergelijken met encoder</translation>
    </message>
    <message>
        <source>Read Basic</source>
        <translation>Basis lezen</translation>
    </message>
    <message>
        <source>Send Basic</source>
        <translation>Basis verzenden</translation>
    </message>
    <message>
        <source>Read PSN</source>
        <translation>PSN lezen</translation>
    </message>
    <message>
        <source>Send PSN</source>
        <translation>PSN verzenden</translation>
    </message>
    <message>
        <source>Make Active</source>
        <translation>Activeren</translation>
    </message>
    <message>
        <source>Read Schedule</source>
        <translation>Schema lezen</translation>
    </message>
    <message>
        <source>Send Schedule</source>
        <translation>Schema verzenden</translation>
    </message>
    <message>
        <source>Read Radiotext</source>
        <translation>Radiotext lezen</translation>
    </message>
    <message>
        <source>Send Radiotext</source>
        <translation>Radiotext verzenden</translation>
    </message>
    <message>
        <source>Read Radiotext entry %1</source>
        <translation>Radiotext-regel %1 lezen</translation>
    </message>
    <message>
        <source>Send Radiotext entry %1</source>
        <translation>Radiotext-regel %1 verzenden</translation>
    </message>
    <message>
        <source>Traffic announcement</source>
        <translation>Verkeersbericht</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>Klok</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Vergelijking</translation>
    </message>
    <message>
        <source>0 None</source>
        <translation>0 Geen</translation>
    </message>
    <message>
        <source>1 News</source>
        <translation>1 Nieuws</translation>
    </message>
    <message>
        <source>2 Affairs</source>
        <translation>2 Actualiteit</translation>
    </message>
    <message>
        <source>3 Information</source>
        <translation>3 Informatie</translation>
    </message>
    <message>
        <source>4 Sport</source>
        <translation>4 Sport</translation>
    </message>
    <message>
        <source>5 Education</source>
        <translation>5 Educatie</translation>
    </message>
    <message>
        <source>6 Drama</source>
        <translation>6 Hoorspel</translation>
    </message>
    <message>
        <source>7 Culture</source>
        <translation>7 Cultuur</translation>
    </message>
    <message>
        <source>8 Science</source>
        <translation>8 Wetenschap</translation>
    </message>
    <message>
        <source>9 Varied</source>
        <translation>9 Amusement</translation>
    </message>
    <message>
        <source>10 Pop Music</source>
        <translation>10 Pop</translation>
    </message>
    <message>
        <source>11 Rock Music</source>
        <translation>11 Rock</translation>
    </message>
    <message>
        <source>12 Easy Music</source>
        <translation>12 Lichte muziek</translation>
    </message>
    <message>
        <source>13 Light Music</source>
        <translation>13 Licht klassiek</translation>
    </message>
    <message>
        <source>14 Classics</source>
        <translation>14 Klassiek</translation>
    </message>
    <message>
        <source>15 Other Music</source>
        <translation>15 Overige muziek</translation>
    </message>
    <message>
        <source>16 Weather</source>
        <translation>16 Weer</translation>
    </message>
    <message>
        <source>17 Finance</source>
        <translation>17 Economie</translation>
    </message>
    <message>
        <source>18 Children</source>
        <translation>18 Kinderen</translation>
    </message>
    <message>
        <source>19 Social</source>
        <translation>19 Maatschappij</translation>
    </message>
    <message>
        <source>20 Religion</source>
        <translation>20 Religie</translation>
    </message>
    <message>
        <source>21 Phone In</source>
        <translation>21 Bellen</translation>
    </message>
    <message>
        <source>22 Travel</source>
        <translation>22 Reizen</translation>
    </message>
    <message>
        <source>23 Leisure</source>
        <translation>23 Vrije tijd</translation>
    </message>
    <message>
        <source>24 Jazz</source>
        <translation>24 Jazz</translation>
    </message>
    <message>
        <source>25 Country</source>
        <translation>25 Country</translation>
    </message>
    <message>
        <source>26 National</source>
        <translation>26 Nationaal</translation>
    </message>
    <message>
        <source>27 Oldies</source>
        <translation>27 Oldies</translation>
    </message>
    <message>
        <source>28 Folk</source>
        <translation>28 Folk</translation>
    </message>
    <message>
        <source>29 Documentary</source>
        <translation>29 Documentaire</translation>
    </message>
    <message>
        <source>30 Test</source>
        <translation>30 Alarmtest</translation>
    </message>
    <message>
        <source>31 Alarm</source>
        <translation>31 Alarm</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Muziek</translation>
    </message>
    <message>
        <source>Speech</source>
        <translation>Spraak</translation>
    </message>
    <message>
        <source>PSN</source>
        <translation>PSN</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Schema</translation>
    </message>
</context>
<context>
    <name>corvex::CoreTexts</name>
    <message>
        <source>Unable to open Communications Port

Possible causes :
Incorrect comm port selection
Port already opened by another application</source>
        <translation>Kan de communicatiepoort niet openen

Mogelijke oorzaken:
Verkeerde poort gekozen
Poort al geopend door een ander programma</translation>
    </message>
    <message>
        <source>Unable to close Communications Port</source>
        <translation>Kan de communicatiepoort niet sluiten</translation>
    </message>
    <message>
        <source>Unable to communicate with Tesselink

Possible causes :
Power supply is off
Serial cable not connected
Incorrect baud rate selection</source>
        <translation>Kan niet communiceren met de Tesselink

Mogelijke oorzaken:
Voeding staat uit
Seriële kabel niet aangesloten
Verkeerde baudrate gekozen</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Gereed</translation>
    </message>
    <message>
        <source>Working </source>
        <translation>Bezig </translation>
    </message>
    <message>
        <source>Please enter text to insert.</source>
        <translation>Voer de tekst in die moet worden ingevoegd.</translation>
    </message>
    <message>
        <source>Please enter scrolling text to insert.</source>
        <translation>Voer de lopende tekst in die moet worden ingevoegd.</translation>
    </message>
    <message>
        <source>Maximum text length is 400.</source>
        <translation>De tekst mag hoogstens 400 tekens lang zijn.</translation>
    </message>
    <message>
        <source>Velmora Corvex Files (*.cvx)</source>
        <translation>Velmora Corvex-bestanden (*.cvx)</translation>
    </message>
    <message>
        <source>Unable to start Web browser !</source>
        <translation>Kan de webbrowser niet starten!</translation>
    </message>
    <message>
        <source>Unable to start email client!</source>
        <translation>Kan het e-mailprogramma niet starten!</translation>
    </message>
    <message>
        <source>The text cannot contain a double quote (&quot;), because a settings file cannot store it.</source>
        <translation>De tekst mag geen dubbel aanhalingsteken (&quot;) bevatten, omdat een instellingenbestand het niet kan opslaan.</translation>
    </message>
    <message>
        <source>The text cannot contain a line break, because a settings file cannot store it.</source>
        <translation>De tekst mag geen regeleinde bevatten, omdat een instellingenbestand het niet kan opslaan.</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>Het bestand kan niet worden gelezen.</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>Het bestand bestaat niet.</translation>
    </message>
    <message>
        <source>This is a folder, not a settings file.</source>
        <translation>Dit is een map, geen instellingenbestand.</translation>
    </message>
    <message>
        <source>This is not a regular file.</source>
        <translation>Dit is geen gewoon bestand.</translation>
    </message>
    <message>
        <source>The file is write-protected.</source>
        <translation>Het bestand is tegen schrijven beveiligd.</translation>
    </message>
    <message>
        <source>The PI code must be four hexadecimal digits (0-9, A-F).</source>
        <translation>De PI-code moet uit vier hexadecimale cijfers bestaan (0-9, A-F).</translation>
    </message>
    <message>
        <source>The Program Type must be one of the entries 0 to 31.</source>
        <translation>Het programmatype moet een van de items 0 tot en met 31 zijn.</translation>
    </message>
    <message>
        <source>The RDS time and date cannot be sent: the time must be hh:mm and the date DD/MM/YY.</source>
        <translation>De RDS-tijd en -datum kunnen niet worden verzonden: de tijd moet uu:mm zijn en de datum DD/MM/JJ.</translation>
    </message>
    <message>
        <source>The RadioText entry must be 1 to 50.</source>
        <translation>De RadioText-regel moet 1 tot en met 50 zijn.</translation>
    </message>
</context>
<context>
    <name>corvex::EditSteps</name>
    <message>
        <source>field edit</source>
        <translation>veldinvoer</translation>
    </message>
    <message>
        <source>change</source>
        <translation>wijziging</translation>
    </message>
    <message>
        <source>Read All</source>
        <translation>Alles lezen</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Lezen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Wissen</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Gelijkzetten</translation>
    </message>
    <message>
        <source>clock change</source>
        <translation>tijdwijziging</translation>
    </message>
    <message>
        <source>cell edit</source>
        <translation>celinvoer</translation>
    </message>
    <message>
        <source>loop delay change</source>
        <translation>wijziging van de duur</translation>
    </message>
    <message>
        <source>Insert Text</source>
        <translation>Tekst invoegen</translation>
    </message>
    <message>
        <source>Scrolling Text</source>
        <translation>Lopende tekst</translation>
    </message>
    <message>
        <source>schedule choice</source>
        <translation>schemakeuze</translation>
    </message>
</context>
<context>
    <name>corvex::FindEncoderDialog</name>
    <message>
        <source>Find Encoder</source>
        <translation>Encoder zoeken</translation>
    </message>
    <message>
        <source>Start looks for the encoder on each port below, at %1 baud in this order, with the link check and the connect alone. A port that another program or a station service holds is left alone.</source>
        <translation>Starten zoekt de encoder op elke poort hieronder, met %1 baud in deze volgorde, alleen met de verbindingscontrole en het aanmelden. Een poort die een ander programma of een stationsdienst vasthoudt, blijft onaangeroerd.</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Poort</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschrijving</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Resultaat</translation>
    </message>
    <message>
        <source>This computer reports no serial port.</source>
        <translation>Deze computer meldt geen seriële poort.</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Starten</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>S&amp;toppen</translation>
    </message>
    <message>
        <source>&amp;Use</source>
        <translation>&amp;Gebruiken</translation>
    </message>
    <message>
        <source>Choose the selected encoder&apos;s port and baud rate</source>
        <translation>Poort en baudrate van de gekozen encoder gebruiken</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>Slu&amp;iten</translation>
    </message>
    <message>
        <source>waiting</source>
        <translation>wacht</translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation>Zoeken…</translation>
    </message>
    <message>
        <source>trying %1 baud…</source>
        <translation>probeert %1 baud…</translation>
    </message>
    <message>
        <source>Stopped before an encoder answered.</source>
        <translation>Gestopt voordat een encoder antwoordde.</translation>
    </message>
    <message>
        <source>No encoder answered on these ports.</source>
        <translation>Geen encoder antwoordde op deze poorten.</translation>
    </message>
    <message>
        <source>process %1</source>
        <translation>proces %1</translation>
    </message>
    <message>
        <source>found at %1 baud</source>
        <translation>gevonden op %1 baud</translation>
    </message>
    <message>
        <source>answers at %1 baud but refuses the connect code</source>
        <translation>antwoordt op %1 baud maar weigert de aanmeldcode</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>geen antwoord</translation>
    </message>
    <message>
        <source>not opened (%1)</source>
        <translation>niet geopend (%1)</translation>
    </message>
    <message>
        <source>held by %1, not probed</source>
        <translation>in gebruik door %1, niet geprobeerd</translation>
    </message>
    <message>
        <source>owned by the station service %1, not probed</source>
        <translation>van stationsdienst %1, niet geprobeerd</translation>
    </message>
    <message>
        <source>owned by the station service %1, not probed; use %2</source>
        <translation>van stationsdienst %1, niet geprobeerd; gebruik %2</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>gestopt</translation>
    </message>
    <message>
        <source>Found: %1 at %2 baud</source>
        <translation>Gevonden: %1 op %2 baud</translation>
    </message>
    <message>
        <source>Found: %1 at %2 baud — %3</source>
        <translation>Gevonden: %1 op %2 baud — %3</translation>
    </message>
</context>
<context>
    <name>corvex::GridTexts</name>
    <message>
        <source>Num</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tijd</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Tekst</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Pagina</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Actief</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nee</translation>
    </message>
</context>
<context>
    <name>corvex::LanguageMenu</name>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Taal</translation>
    </message>
    <message>
        <source>System (%1)</source>
        <translation>Systeem (%1)</translation>
    </message>
    <message>
        <source>The window speaks %1 from the next start of Velmora Corvex.</source>
        <translation>Het venster spreekt %1 vanaf de volgende start van Velmora Corvex.</translation>
    </message>
</context>
<context>
    <name>corvex::LineMonitor</name>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>Dir</source>
        <translation>Richting</translation>
    </message>
    <message>
        <source>Bytes (hex)</source>
        <translation>Bytes (hex)</translation>
    </message>
    <message>
        <source>Meaning</source>
        <translation>Betekenis</translation>
    </message>
    <message>
        <source>Fault</source>
        <translation>Fout</translation>
    </message>
    <message>
        <source>Line Monitor</source>
        <translation>Lijnmonitor</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>&amp;Pauze</translation>
    </message>
    <message>
        <source>Cle&amp;ar</source>
        <translation>Lee&amp;gmaken</translation>
    </message>
    <message>
        <source>Save as &amp;Text...</source>
        <translation>Opslaan als &amp;tekst...</translation>
    </message>
    <message>
        <source>Save as CSV...</source>
        <translation>Opslaan als CSV...</translation>
    </message>
    <message>
        <source>paused — newest row ↓</source>
        <translation>gepauzeerd — nieuwste regel ↓</translation>
    </message>
    <message>
        <source>Back to the newest row, following the new ones again</source>
        <translation>Terug naar de nieuwste regel en de nieuwe weer volgen</translation>
    </message>
    <message>
        <source>&amp;Line Monitor</source>
        <translation>&amp;Lijnmonitor</translation>
    </message>
    <message numerus="yes">
        <source>%n lines</source>
        <translation>
            <numerusform>%n regel</numerusform>
            <numerusform>%n regels</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, the service&apos;s line not watched: %2</source>
        <translation>%1, lijn van de dienst niet gevolgd: %2</translation>
    </message>
    <message>
        <source>%1, paused: %2 new</source>
        <translation>%1, gepauzeerd: %2 nieuw</translation>
    </message>
    <message>
        <source>Res&amp;ume</source>
        <translation>He&amp;rvatten</translation>
    </message>
    <message>
        <source>Unable to save the line monitor to %1: %2</source>
        <translation>Kan de lijnmonitor niet opslaan in %1: %2</translation>
    </message>
    <message>
        <source>Save the Line Monitor as CSV</source>
        <translation>Lijnmonitor opslaan als CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>CSV-bestanden (*.csv);;Alle bestanden (*)</translation>
    </message>
    <message>
        <source>Save the Line Monitor as Text</source>
        <translation>Lijnmonitor opslaan als tekst</translation>
    </message>
    <message>
        <source>Text files (*.txt);;All files (*)</source>
        <translation>Tekstbestanden (*.txt);;Alle bestanden (*)</translation>
    </message>
</context>
<context>
    <name>corvex::MainWindow</name>
    <message>
        <source>Receiver Preview</source>
        <translation>Ontvangervoorbeeld</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Stop after the exchange in flight (Esc)</source>
        <translation>Stoppen na de lopende uitwisseling (Esc)</translation>
    </message>
    <message>
        <source>closing</source>
        <extracomment>Completes &quot;Save them before %2?&quot;</extracomment>
        <translation>het sluiten</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Ongedaan maken</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Ongedaan maken: %1</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>Op&amp;nieuw</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>Op&amp;nieuw: %1</translation>
    </message>
    <message>
        <source>opening another file</source>
        <extracomment>Completes &quot;Save them before %2?&quot;</extracomment>
        <translation>het openen van een ander bestand</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Naamloos</translation>
    </message>
    <message>
        <source>The settings in &quot;%1&quot; have changed.

Save them before %2?</source>
        <translation>De instellingen in ‘%1’ zijn gewijzigd.

Opslaan vóór %2?</translation>
    </message>
    <message>
        <source>Reading from the encoder replaces edits that were neither sent nor saved:
%1

Read anyway?</source>
        <translation>Lezen van de encoder vervangt wijzigingen die niet verzonden en niet opgeslagen zijn:
%1

Toch lezen?</translation>
    </message>
    <message>
        <source>&amp;Read Anyway</source>
        <translation>Toch &amp;lezen</translation>
    </message>
    <message>
        <source>&amp;Send Anyway</source>
        <translation>Toch &amp;verzenden</translation>
    </message>
    <message>
        <source>Find Encoder...</source>
        <translation>Encoder zoeken...</translation>
    </message>
    <message>
        <source>No port chosen yet: %1</source>
        <translation>Nog geen poort gekozen: %1</translation>
    </message>
    <message>
        <source>%1: no such device. %2</source>
        <translation>%1: apparaat bestaat niet. %2</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Bestand</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nieuw</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Openen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>Op&amp;slaan</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; no longer exists. It has been taken off the recent files.</source>
        <translation>Het bestand ‘%1’ bestaat niet meer. Het is van de recente bestanden gehaald.</translation>
    </message>
    <message>
        <source>Save &amp;As</source>
        <translation>Opslaan &amp;als</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>Afs&amp;luiten</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>Be&amp;werken</translation>
    </message>
    <message>
        <source>&amp;Connection</source>
        <translation>&amp;Verbinding</translation>
    </message>
    <message>
        <source>&amp;Read All</source>
        <translation>Alles &amp;lezen</translation>
    </message>
    <message>
        <source>&amp;Send All</source>
        <translation>Alles &amp;verzenden</translation>
    </message>
    <message>
        <source>Send &amp;Changes</source>
        <translation>&amp;Wijzigingen verzenden</translation>
    </message>
    <message>
        <source>Co&amp;mpare with Encoder</source>
        <translation>Ver&amp;gelijken met encoder</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Opties</translation>
    </message>
    <message>
        <source>Windows-1252 (as typed)</source>
        <translation>Windows-1252 (zoals getypt)</translation>
    </message>
    <message>
        <source>RDS character set</source>
        <translation>RDS-tekenset</translation>
    </message>
    <message>
        <source>&amp;Find Encoder...</source>
        <translation>&amp;Encoder zoeken...</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>Beel&amp;d</translation>
    </message>
    <message>
        <source>&amp;Receiver Preview</source>
        <translation>&amp;Ontvangervoorbeeld</translation>
    </message>
    <message>
        <source>Status &amp;History</source>
        <translation>Status&amp;geschiedenis</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Velmora &amp;Website</source>
        <translation>Velmora-&amp;website</translation>
    </message>
    <message>
        <source>Velmora &amp;Email</source>
        <translation>Velmora-&amp;e-mail</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>O&amp;ver</translation>
    </message>
    <message>
        <source>starting new settings</source>
        <extracomment>Completes &quot;Save them before %2?&quot;</extracomment>
        <translation>het beginnen van nieuwe instellingen</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Verzenden</translation>
    </message>
    <message>
        <source>Verification: every %1, no pass yet</source>
        <translation>Controle: elke %1, nog geen ronde</translation>
    </message>
    <message>
        <source>Verification: every %1, last %2: %3</source>
        <translation>Controle: elke %1, laatste %2: %3</translation>
    </message>
    <message>
        <source>Verification: off</source>
        <translation>Controle: uit</translation>
    </message>
    <message>
        <source>%1: the encoder holds &quot;%2&quot;, the record says &quot;%3&quot;</source>
        <translation>%1: de encoder bevat ‘%2’, het register zegt ‘%3’</translation>
    </message>
    <message>
        <source>Encoder memory was reset</source>
        <translation>Encodergeheugen is gewist</translation>
    </message>
    <message>
        <source>Encoder differs from the record: 1 item</source>
        <translation>Encoder wijkt af van het register: 1 item</translation>
    </message>
    <message numerus="yes">
        <source>Encoder differs from the record: %n items</source>
        <translation>
            <numerusform>Encoder wijkt af van het register: %n item</numerusform>
            <numerusform>Encoder wijkt af van het register: %n items</numerusform>
        </translation>
    </message>
    <message>
        <source>Verification failed</source>
        <translation>Controle mislukt</translation>
    </message>
    <message>
        <source>Record %1</source>
        <translation>Register %1</translation>
    </message>
    <message>
        <source>Record confirmed %1</source>
        <translation>Register bevestigd %1</translation>
    </message>
    <message>
        <source> (and %1 more)</source>
        <translation> (en nog %1)</translation>
    </message>
    <message>
        <source>Cancel the exchange with the encoder</source>
        <translation>De uitwisseling met de encoder annuleren</translation>
    </message>
    <message>
        <source>&amp;Manual</source>
        <translation>&amp;Handleiding</translation>
    </message>
    <message>
        <source>Manual for This &amp;Tab</source>
        <translation>Handleiding bij dit &amp;tabblad</translation>
    </message>
    <message>
        <source>&amp;Keyboard Shortcuts</source>
        <translation>&amp;Sneltoetsen</translation>
    </message>
</context>
<context>
    <name>corvex::ManualHelp</name>
    <message>
        <source>The manual was not found. It was looked for in:</source>
        <translation>De handleiding is niet gevonden. Er is gezocht in:</translation>
    </message>
</context>
<context>
    <name>corvex::NetworkPortDialog</name>
    <message>
        <source>Network Port</source>
        <translation>Netwerkpoort</translation>
    </message>
    <message>
        <source>device server name or address</source>
        <translation>naam of adres van de device server</translation>
    </message>
    <message>
        <source>A serial device server in raw TCP mode. Raw TCP carries no authentication: use it on the station&apos;s private network or through a VPN.</source>
        <translation>Een seriële device server in raw-TCP-modus. Raw TCP kent geen authenticatie: gebruik het op het privénetwerk van het station of via een VPN.</translation>
    </message>
    <message>
        <source>&amp;Host:</source>
        <translation>&amp;Host:</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Poort:</translation>
    </message>
</context>
<context>
    <name>corvex::PortMenu</name>
    <message>
        <source>&amp;Network Port...</source>
        <translation>&amp;Netwerkpoort...</translation>
    </message>
    <message>
        <source>Station &amp;Service...</source>
        <translation>&amp;Stationsdienst...</translation>
    </message>
    <message>
        <source> (no such device)</source>
        <translation> (apparaat bestaat niet)</translation>
    </message>
    <message>
        <source>Station &amp;Service (%1)...</source>
        <translation>&amp;Stationsdienst (%1)...</translation>
    </message>
    <message>
        <source>&amp;Network Port (%1)...</source>
        <translation>&amp;Netwerkpoort (%1)...</translation>
    </message>
</context>
<context>
    <name>corvex::PsnTab</name>
    <message>
        <source>The segment&apos;s place in its column: under &quot;11-20&quot;, 3 is segment 13</source>
        <translation>Plaats van het segment in zijn kolom: onder ‘11-20’ is 3 segment 13</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>Pagina %1</translation>
    </message>
    <message>
        <source>Insert Text</source>
        <translation>Tekst invoegen</translation>
    </message>
    <message>
        <source>Scrolling Text</source>
        <translation>Lopende tekst</translation>
    </message>
    <message>
        <source>Make Active</source>
        <translation>Activeren</translation>
    </message>
    <message>
        <source>&amp;Read</source>
        <translation>&amp;Lezen</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>Ver&amp;zenden</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>W&amp;issen</translation>
    </message>
    <message>
        <source>Loop delay of the selected page</source>
        <translation>Duur van de gekozen pagina</translation>
    </message>
    <message>
        <source>Loop &amp;delay</source>
        <translation>D&amp;uur</translation>
    </message>
    <message>
        <source>secs</source>
        <translation>s</translation>
    </message>
</context>
<context>
    <name>corvex::QtUi</name>
    <message>
        <source>Error saving file %1
%2</source>
        <translation>Fout bij opslaan van bestand %1
%2</translation>
    </message>
    <message>
        <source>Error opening file %1
%2</source>
        <translation>Fout bij openen van bestand %1
%2</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Opslaan als</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Openen</translation>
    </message>
    <message>
        <source>Not allowed: %1</source>
        <translation>Niet toegestaan: %1</translation>
    </message>
</context>
<context>
    <name>corvex::RadioMarks</name>
    <message>
        <source>A radio shows: %1</source>
        <translation>Een radio toont: %1</translation>
    </message>
</context>
<context>
    <name>corvex::RadioTextTab</name>
    <message>
        <source>Enable</source>
        <translation>Aan</translation>
    </message>
    <message>
        <source>&amp;Read</source>
        <translation>&amp;Lezen</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>Ver&amp;zenden</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>W&amp;issen</translation>
    </message>
    <message>
        <source>Send This Entry</source>
        <translation>Deze regel verzenden</translation>
    </message>
    <message>
        <source>Read This Entry</source>
        <translation>Deze regel lezen</translation>
    </message>
</context>
<context>
    <name>corvex::RadioTextUse</name>
    <message>
        <source>Not broadcast: the entry has no Time, so it goes out as not in use.</source>
        <translation>Niet uitgezonden: de regel heeft geen tijd en gaat daarom uit als ongebruikt.</translation>
    </message>
    <message>
        <source>Not broadcast: Time %1 marks the entry as not in use.</source>
        <translation>Niet uitgezonden: tijd %1 markeert de regel als ongebruikt.</translation>
    </message>
    <message>
        <source>Not broadcast: Time &quot;%1&quot; is not a number from 1 to 99, so the entry goes out as not in use.</source>
        <translation>Niet uitgezonden: tijd ‘%1’ is geen getal van 1 tot 99, daarom gaat de regel uit als ongebruikt.</translation>
    </message>
</context>
<context>
    <name>corvex::ReceiverPreview</name>
    <message>
        <source>schedule</source>
        <translation>schema</translation>
    </message>
    <message>
        <source>made active</source>
        <translation>geactiveerd</translation>
    </message>
    <message>
        <source>no schedule, none made active</source>
        <translation>geen schema, niets geactiveerd</translation>
    </message>
    <message>
        <source>%1: not known; the encoder has not confirmed it since the port was chosen or the settings were opened</source>
        <translation>%1: onbekend; de encoder heeft het niet bevestigd sinds de poort gekozen of de instellingen geopend werden</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Muziek</translation>
    </message>
    <message>
        <source>Speech</source>
        <translation>Spraak</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pauze</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Volgende</translation>
    </message>
    <message>
        <source>Show the next segment or RadioText entry now</source>
        <translation>Het volgende segment of de volgende RadioText-regel nu tonen</translation>
    </message>
    <message>
        <source>RBDS programme types</source>
        <translation>RBDS-PTY-namen</translation>
    </message>
    <message>
        <source>The programme type names of North American (RBDS) radios</source>
        <translation>De programmatypenamen van Noord-Amerikaanse (RBDS-)radio’s</translation>
    </message>
    <message>
        <source>On air:</source>
        <translation>In de uitzending:</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Afspelen</translation>
    </message>
    <message>
        <source>Segment %1</source>
        <translation>Segment %1</translation>
    </message>
    <message>
        <source>Radiotext entry %1</source>
        <translation>Radiotext-regel %1</translation>
    </message>
    <message>
        <source>Page %1 (%2)</source>
        <translation>Pagina %1 (%2)</translation>
    </message>
    <message>
        <source>Nothing to warn of.</source>
        <translation>Geen waarschuwingen.</translation>
    </message>
    <message>
        <source>%1 %2:00</source>
        <translation>%1 %2:00</translation>
    </message>
    <message>
        <source>&quot;%1&quot;</source>
        <translation>‘%1’</translation>
    </message>
    <message>
        <source>Schedule %1: page %2 has no segment in use</source>
        <translation>Schema %1: pagina %2 heeft geen gebruikt segment</translation>
    </message>
    <message>
        <source>Radiotext entry %1: %2 has time %3, not broadcast</source>
        <translation>Radiotext-regel %1: %2 heeft tijd %3, niet uitgezonden</translation>
    </message>
    <message>
        <source>Radiotext entry %1: %2 has time that is not a number: %3, not broadcast</source>
        <translation>Radiotext-regel %1: %2 heeft een tijd die geen getal is: %3, niet uitgezonden</translation>
    </message>
    <message>
        <source>PSN page %1: on air now (%2) with an empty PS</source>
        <translation>PSN-pagina %1: nu in de uitzending (%2) met een lege PS</translation>
    </message>
    <message numerus="yes">
        <source>PSN page %1: %n segments change every %2 s; a loop delay of %3 s or more is easier to read on a radio</source>
        <translation>
            <numerusform>PSN-pagina %1: %n segment wisselt elke %2 s; met een duur van %3 s of meer is het op de radio beter te lezen</numerusform>
            <numerusform>PSN-pagina %1: %n segmenten wisselen elke %2 s; met een duur van %3 s of meer zijn ze op de radio beter te lezen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>corvex::RecentFilesMenu</name>
    <message>
        <source>Open &amp;Recent</source>
        <translation>&amp;Recent geopend</translation>
    </message>
    <message>
        <source>&amp;Clear Recent</source>
        <translation>Lijst &amp;wissen</translation>
    </message>
</context>
<context>
    <name>corvex::ScheduleTab</name>
    <message>
        <source>&amp;Read</source>
        <translation>&amp;Lezen</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>Ver&amp;zenden</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>W&amp;issen</translation>
    </message>
</context>
<context>
    <name>corvex::ShortcutsDialog</name>
    <message>
        <source>%1 tab</source>
        <comment>a group of the list: the controls of a main tab</comment>
        <translation>Tabblad %1</translation>
    </message>
    <message>
        <source>Window</source>
        <comment>a group of the list: keys of the window itself</comment>
        <translation>Venster</translation>
    </message>
    <message>
        <source>%1 menu</source>
        <comment>a group of the list: a menu&apos;s entries; %1 is its path</comment>
        <translation>Menu %1</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Sneltoetsen</translation>
    </message>
    <message>
        <source>Entry or control</source>
        <translation>Item of element</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Sneltoets</translation>
    </message>
    <message>
        <source>Mnemonic</source>
        <translation>Toegangstoets</translation>
    </message>
</context>
<context>
    <name>corvex::StationServiceDialog</name>
    <message>
        <source>the socket path is missing</source>
        <translation>het socketpad ontbreekt</translation>
    </message>
    <message>
        <source>the socket path must start with /</source>
        <translation>het socketpad moet met / beginnen</translation>
    </message>
    <message>
        <source>the socket&apos;s name is missing</source>
        <translation>de naam van de socket ontbreekt</translation>
    </message>
    <message>
        <source>&amp;Local socket</source>
        <translation>&amp;Lokale socket</translation>
    </message>
    <message>
        <source>&amp;Remote station</source>
        <translation>&amp;Extern station</translation>
    </message>
    <message>
        <source>Station Service</source>
        <translation>Stationsdienst</translation>
    </message>
    <message>
        <source>the system&apos;s authorities</source>
        <translation>de certificaatautoriteiten van het systeem</translation>
    </message>
    <message>
        <source>The station service (corvexd) that owns the encoder&apos;s line. The window takes its turn there, and its character set, port and baud rate are the service&apos;s. A remote station is reached over TLS with a token: give the file that holds it; the token itself is not kept here.</source>
        <translation>De stationsdienst (corvexd) die de lijn naar de encoder beheert. Het venster wacht daar zijn beurt af; tekenset, poort en baudrate zijn die van de dienst. Een extern station wordt via TLS met een token bereikt: geef het bestand op dat het bevat; het token zelf wordt hier niet bewaard.</translation>
    </message>
    <message>
        <source>&amp;Socket:</source>
        <translation>&amp;Socket:</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Bladeren...</translation>
    </message>
    <message>
        <source>Bro&amp;wse...</source>
        <translation>Bla&amp;deren...</translation>
    </message>
    <message>
        <source>&amp;Host:</source>
        <translation>&amp;Host:</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Poort:</translation>
    </message>
    <message>
        <source>&amp;Token file:</source>
        <translation>&amp;Tokenbestand:</translation>
    </message>
    <message>
        <source>&amp;CA file:</source>
        <translation>&amp;CA-bestand:</translation>
    </message>
    <message>
        <source>Ca&amp;ncel</source>
        <translation>A&amp;nnuleren</translation>
    </message>
    <message>
        <source>Token File</source>
        <translation>Tokenbestand</translation>
    </message>
    <message>
        <source>CA File</source>
        <translation>CA-bestand</translation>
    </message>
    <message>
        <source>the host is missing</source>
        <translation>de host ontbreekt</translation>
    </message>
    <message>
        <source>the port is missing</source>
        <translation>de poort ontbreekt</translation>
    </message>
    <message>
        <source>the token file is missing</source>
        <translation>het tokenbestand ontbreekt</translation>
    </message>
    <message>
        <source>the token file cannot be read</source>
        <translation>het tokenbestand kan niet worden gelezen</translation>
    </message>
    <message>
        <source>the CA file cannot be read</source>
        <translation>het CA-bestand kan niet worden gelezen</translation>
    </message>
</context>
<context>
    <name>corvex::StatusHistory</name>
    <message>
        <source>Status History</source>
        <translation>Statusgeschiedenis</translation>
    </message>
</context>
<context>
    <name>corvex::StatusTexts</name>
    <message>
        <source>Traffic announcement</source>
        <translation>Verkeersbericht</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>Klok</translation>
    </message>
    <message>
        <source>Radiotext</source>
        <translation>Radiotext</translation>
    </message>
    <message>
        <source>page %1</source>
        <translation>pagina %1</translation>
    </message>
    <message>
        <source>entry</source>
        <translation>regel</translation>
    </message>
    <message>
        <source>tab</source>
        <translation>tabblad</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Basis</translation>
    </message>
    <message>
        <source>PSN page 1</source>
        <translation>PSN-pagina 1</translation>
    </message>
    <message>
        <source>PSN pages 1%1%2</source>
        <translation>PSN-pagina’s 1%1%2</translation>
    </message>
    <message>
        <source>Schedule %1</source>
        <translation>Schema %1</translation>
    </message>
    <message>
        <source>Schedule %1%2%3</source>
        <translation>Schema %1%2%3</translation>
    </message>
    <message>
        <source>nothing read, all kept as it was</source>
        <translation>niets gelezen, alles ongewijzigd</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 en %2</translation>
    </message>
    <message>
        <source>%1 read, the rest kept as it was</source>
        <translation>%1 gelezen, de rest ongewijzigd</translation>
    </message>
    <message>
        <source> (Edit → Undo Read All goes back)</source>
        <translation> (Bewerken → Ongedaan maken: Alles lezen draait het terug)</translation>
    </message>
    <message>
        <source> %1 baud</source>
        <translation> %1 baud</translation>
    </message>
    <message>
        <source> (operator token)</source>
        <translation> (operatortoken)</translation>
    </message>
    <message>
        <source> (monitor token)</source>
        <translation> (meekijktoken)</translation>
    </message>
    <message>
        <source>, %1 baud</source>
        <translation>, %1 baud</translation>
    </message>
    <message>
        <source>Waiting for the line: %1 is sending (%2 ahead)</source>
        <translation>Wachten op de lijn: %1 verzendt (%2 voor)</translation>
    </message>
    <message>
        <source>%1 %2 of %3: %4</source>
        <translation>%1 %2 van %3: %4</translation>
    </message>
    <message>
        <source>%1 done %2</source>
        <translation>%1 klaar %2</translation>
    </message>
    <message>
        <source>%1 cancelled at %2</source>
        <translation>%1 geannuleerd bij %2</translation>
    </message>
    <message>
        <source>%1 stopped at %2</source>
        <translation>%1 gestopt bij %2</translation>
    </message>
    <message>
        <source>%1 refused</source>
        <translation>%1 geweigerd</translation>
    </message>
    <message>
        <source>%1 cancelled</source>
        <translation>%1 geannuleerd</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1 mislukt</translation>
    </message>
    <message>
        <source>%1 cancelled, %2 kept as it was</source>
        <translation>%1 geannuleerd, %2 ongewijzigd</translation>
    </message>
    <message>
        <source>%1 failed, %2 kept as it was</source>
        <translation>%1 mislukt, %2 ongewijzigd</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n items sent (TA aside)</source>
        <translation>
            <numerusform>%1 van %n item verzonden (TA apart)</numerusform>
            <numerusform>%1 van %n items verzonden (TA apart)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Nothing is known about what the encoder holds: Send Changes will send all %n items (TA aside). Send them?</source>
        <translation>
            <numerusform>Er is niets bekend over de inhoud van de encoder: Wijzigingen verzenden verzendt %n item (TA apart). Verzenden?</numerusform>
            <numerusform>Er is niets bekend over de inhoud van de encoder: Wijzigingen verzenden verzendt alle %n items (TA apart). Verzenden?</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 changed: TA, clock and RadioText not known, %2:%3</source>
        <translation>%1 gewijzigd: TA, klok en RadioText onbekend, %2:%3</translation>
    </message>
    <message>
        <source>Another port, baud rate or character set may reach another encoder: a read or send that carries the switches shows them again</source>
        <translation>Een andere poort, baudrate of tekenset kan een andere encoder bereiken: lezen of verzenden met de schakelaars toont ze weer</translation>
    </message>
    <message>
        <source>%1 on, %2:%3</source>
        <translation>%1 aan, %2:%3</translation>
    </message>
    <message>
        <source>%1 off, %2:%3</source>
        <translation>%1 uit, %2:%3</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Poort</translation>
    </message>
    <message>
        <source>Baud rate</source>
        <translation>Baudrate</translation>
    </message>
    <message>
        <source>Network port</source>
        <translation>Netwerkpoort</translation>
    </message>
    <message>
        <source>Character set</source>
        <translation>Tekenset</translation>
    </message>
</context>
<context>
    <name>corvex::SwitchMarks</name>
    <message>
        <source>The encoder&apos;s state is not known until a read or send</source>
        <translation>De toestand van de encoder is onbekend tot een lezing of verzending</translation>
    </message>
    <message>
        <source>The encoder confirmed: on</source>
        <translation>Door de encoder bevestigd: aan</translation>
    </message>
    <message>
        <source>The encoder confirmed: off</source>
        <translation>Door de encoder bevestigd: uit</translation>
    </message>
</context>
<context>
    <name>corvex::TextInputDialog</name>
    <message>
        <source> — %1 too many</source>
        <translation> — %1 te veel</translation>
    </message>
</context>
<context>
    <name>corvex::WeekLegend</name>
    <message>
        <source>The slot is enabled: the schedule plays its page</source>
        <translation>Het uur is actief: het schema speelt zijn pagina</translation>
    </message>
    <message>
        <source>scheduled</source>
        <translation>gepland</translation>
    </message>
    <message>
        <source>The slot is not enabled: the page made active plays, else page 1</source>
        <translation>Het uur is niet actief: de geactiveerde pagina speelt, anders pagina 1</translation>
    </message>
    <message>
        <source>not enabled: fallback page</source>
        <translation>niet actief: reservepagina</translation>
    </message>
    <message>
        <source>The hour of the PC&apos;s clock</source>
        <translation>Het uur van de pc-klok</translation>
    </message>
    <message>
        <source>now</source>
        <translation>nu</translation>
    </message>
    <message>
        <source>pages</source>
        <translation>pagina’s</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>Pagina %1</translation>
    </message>
</context>
<context>
    <name>corvex::WeekMap</name>
    <message>
        <source>schedule</source>
        <translation>schema</translation>
    </message>
    <message>
        <source>slot not enabled: the page made active</source>
        <translation>uur niet actief: de geactiveerde pagina</translation>
    </message>
    <message>
        <source>slot not enabled: page 1</source>
        <translation>uur niet actief: pagina 1</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>Ma</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Di</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Wo</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Vr</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Za</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Zo</translation>
    </message>
    <message>
        <source>%1 %2:00</source>
        <translation>%1 %2:00</translation>
    </message>
    <message>
        <source>%1: page %2 (%3)</source>
        <translation>%1: pagina %2 (%3)</translation>
    </message>
</context>
<context>
    <name>corvex::WeekView</name>
    <message>
        <source>On air now: page %1 all week</source>
        <translation>Nu in de uitzending: pagina %1 de hele week</translation>
    </message>
    <message>
        <source>On air now: page %1 until %2, then page %3</source>
        <translation>Nu in de uitzending: pagina %1 tot %2, dan pagina %3</translation>
    </message>
    <message>
        <source>On air now: page %1 until %2 %3, then page %4</source>
        <translation>Nu in de uitzending: pagina %1 tot %2 %3, dan pagina %4</translation>
    </message>
</context>
</TS>
