<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT" sourcelanguage="en">
<context>
    <name>corvex::AboutDialog</name>
    <message>
        <source>About %1</source>
        <translation>Informazioni su %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versione %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Copyright © Velmora. Free software under the GNU General Public License, version 3 or (at your option) any later version (GPL-3.0-or-later); it comes with no warranty.</source>
        <translation>Copyright © Velmora. Software libero secondo la GNU General Public License, versione 3 o (a scelta) qualsiasi versione successiva (GPL-3.0-or-later); è fornito senza alcuna garanzia.</translation>
    </message>
    <message>
        <source>Prepares the RDS data of a Tesselink encoder (identification, programme type, traffic flags, alternative frequencies, clock time, PS pages, RadioText and the weekly schedule) and exchanges it with the encoder over a serial line.</source>
        <translation>Prepara i dati RDS di un codificatore Tesselink (identificazione, tipo di programma, indicatori del traffico, frequenze alternative, ora, pagine PS, RadioText e programmazione settimanale) e li scambia con il codificatore su una linea seriale.</translation>
    </message>
</context>
<context>
    <name>corvex::AfCheck</name>
    <message>
        <source>%1 and %2</source>
        <translation>%1 e %2</translation>
    </message>
    <message>
        <source>Not broadcast: %1 MHz is outside %2 to %3 MHz; it goes out as 0 (no frequency).</source>
        <translation>Non trasmesso: %1 MHz è fuori da %2 a %3 MHz; esce come 0 (nessuna frequenza).</translation>
    </message>
    <message>
        <source>Not broadcast: &quot;%1&quot; is not a frequency; it goes out as 0 (no frequency).</source>
        <translation>Non trasmesso: «%1» non è una frequenza; esce come 0 (nessuna frequenza).</translation>
    </message>
    <message>
        <source>Goes out as %1 MHz, the nearest 0.1 MHz step.</source>
        <translation>Esce come %1 MHz, il passo di 0,1 MHz più vicino.</translation>
    </message>
    <message>
        <source>AF %1</source>
        <translation>AF %1</translation>
    </message>
    <message>
        <source>%1 is outside %2–%3 MHz and goes out as no frequency.</source>
        <translation>%1 è fuori da %2–%3 MHz ed esce senza frequenza.</translation>
    </message>
    <message>
        <source>%1 are outside %2–%3 MHz and go out as no frequency.</source>
        <translation>%1 sono fuori da %2–%3 MHz ed escono senza frequenza.</translation>
    </message>
    <message>
        <source>%1 is not a frequency and goes out as no frequency.</source>
        <translation>%1 non è una frequenza ed esce senza frequenza.</translation>
    </message>
    <message>
        <source>%1 are not frequencies and go out as no frequency.</source>
        <translation>%1 non sono frequenze ed escono senza frequenza.</translation>
    </message>
    <message>
        <source>%1 Send anyway?</source>
        <translation>%1 Inviare comunque?</translation>
    </message>
    <message>
        <source>Cannot be sent: the PI code must be four hexadecimal digits (0-9, A-F).</source>
        <translation>Impossibile inviare: il codice PI deve avere quattro cifre esadecimali (0-9, A-F).</translation>
    </message>
</context>
<context>
    <name>corvex::BasicTab</name>
    <message>
        <source>Identification</source>
        <translation>Identificazione</translation>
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
        <translation>Tipo (PTY)</translation>
    </message>
    <message>
        <source>Music / Speech</source>
        <translation>Musica/Parlato</translation>
    </message>
    <message>
        <source>Traffic</source>
        <translation>Traffico</translation>
    </message>
    <message>
        <source>Traffic Program</source>
        <translation>Programma traffico (TP)</translation>
    </message>
    <message>
        <source>Traffic Announcement</source>
        <translation>Annuncio traffico (TA)</translation>
    </message>
    <message>
        <source>Time and Date</source>
        <translation>Ora e data</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Sincronizza</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Send CT Information</source>
        <translation>Invia l&apos;ora (CT)</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Attiva</translation>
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
        <translation>Decodificatore (DI)</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>Stereo</translation>
    </message>
    <message>
        <source>Artificial Head</source>
        <translation>Testa artificiale</translation>
    </message>
    <message>
        <source>Compressed</source>
        <translation>Compresso</translation>
    </message>
    <message>
        <source>Dynamic PTY</source>
        <translation>PTY dinamico</translation>
    </message>
    <message>
        <source>Alternative Frequencies</source>
        <translation>Frequenze alternative</translation>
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
        <translation>&amp;Leggi</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Invia</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>&amp;Svuota</translation>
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
        <translation>&amp;Annulla</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Chiudi</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Salva</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Non salvare</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sì</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>corvex::ClockDialog</name>
    <message>
        <source>Modify RDS Time and Date</source>
        <translation>Modifica ora e data RDS</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annulla</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Ora</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Scostamento</translation>
    </message>
</context>
<context>
    <name>corvex::CompareDialog</name>
    <message>
        <source>Compare with Encoder</source>
        <translation>Confronta con il codificatore</translation>
    </message>
    <message>
        <source>The encoder holds what these settings would send.</source>
        <translation>Il codificatore contiene ciò che queste impostazioni invierebbero.</translation>
    </message>
    <message numerus="yes">
        <source>%n value(s) differ. Double-click one to go to it.</source>
        <translation>
            <numerusform>%n valore è diverso. Doppio clic per andarci.</numerusform>
            <numerusform>%n valori sono diversi. Doppio clic su uno per andarci.</numerusform>
        </translation>
    </message>
    <message>
        <source>Where</source>
        <translation>Dove</translation>
    </message>
    <message>
        <source>These settings</source>
        <translation>Queste impostazioni</translation>
    </message>
    <message>
        <source>Encoder</source>
        <translation>Codificatore</translation>
    </message>
    <message>
        <source>&amp;Take Encoder&apos;s Values</source>
        <translation>Prendi i valori &amp;del codificatore</translation>
    </message>
    <message>
        <source>Replaces the settings with the encoder&apos;s values where they differ; Edit → Undo takes them back in one step</source>
        <translation>Sostituisce le impostazioni con i valori del codificatore dove differiscono; Modifica → Annulla li ripristina in un passo</translation>
    </message>
    <message>
        <source>&amp;Send Mine</source>
        <translation>Invia i &amp;miei</translation>
    </message>
</context>
<context>
    <name>corvex::CoreNames</name>
    <message>
        <source>Monday</source>
        <translation>Lunedì</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Martedì</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mercoledì</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Giovedì</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Venerdì</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Sabato</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Domenica</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Base</translation>
    </message>
    <message>
        <source>PSN page %1</source>
        <translation>PSN pagina %1</translation>
    </message>
    <message>
        <source>Schedule %1</source>
        <translation>Programmazione %1</translation>
    </message>
    <message>
        <source>Radiotext</source>
        <translation>Radiotext</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Verifica</translation>
    </message>
    <message>
        <source>Read All</source>
        <translation>Leggi tutto</translation>
    </message>
    <message>
        <source>Send All</source>
        <translation>Invia tutto</translation>
    </message>
    <message>
        <source>Send Changes</source>
        <translation>Invia modifiche</translation>
    </message>
    <message>
        <source>Compare with Encoder</source>
        <translation>Confronta con il codificatore</translation>
    </message>
    <message>
        <source>Read Basic</source>
        <translation>Leggi Base</translation>
    </message>
    <message>
        <source>Send Basic</source>
        <translation>Invia Base</translation>
    </message>
    <message>
        <source>Read PSN</source>
        <translation>Leggi PSN</translation>
    </message>
    <message>
        <source>Send PSN</source>
        <translation>Invia PSN</translation>
    </message>
    <message>
        <source>Make Active</source>
        <translation>Attiva</translation>
    </message>
    <message>
        <source>Read Schedule</source>
        <translation>Leggi programmazione</translation>
    </message>
    <message>
        <source>Send Schedule</source>
        <translation>Invia programmazione</translation>
    </message>
    <message>
        <source>Read Radiotext</source>
        <translation>Leggi Radiotext</translation>
    </message>
    <message>
        <source>Send Radiotext</source>
        <translation>Invia Radiotext</translation>
    </message>
    <message>
        <source>Read Radiotext entry %1</source>
        <translation>Leggi voce Radiotext %1</translation>
    </message>
    <message>
        <source>Send Radiotext entry %1</source>
        <translation>Invia voce Radiotext %1</translation>
    </message>
    <message>
        <source>Traffic announcement</source>
        <translation>Annuncio traffico</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>Orologio</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Confronto</translation>
    </message>
    <message>
        <source>0 None</source>
        <translation>0 Nessuno</translation>
    </message>
    <message>
        <source>1 News</source>
        <translation>1 Notiziari</translation>
    </message>
    <message>
        <source>2 Affairs</source>
        <translation>2 Attualità</translation>
    </message>
    <message>
        <source>3 Information</source>
        <translation>3 Informazioni</translation>
    </message>
    <message>
        <source>4 Sport</source>
        <translation>4 Sport</translation>
    </message>
    <message>
        <source>5 Education</source>
        <translation>5 Educazione</translation>
    </message>
    <message>
        <source>6 Drama</source>
        <translation>6 Prosa</translation>
    </message>
    <message>
        <source>7 Culture</source>
        <translation>7 Cultura</translation>
    </message>
    <message>
        <source>8 Science</source>
        <translation>8 Scienza</translation>
    </message>
    <message>
        <source>9 Varied</source>
        <translation>9 Varietà</translation>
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
        <translation>12 Leggera</translation>
    </message>
    <message>
        <source>13 Light Music</source>
        <translation>13 Classica leggera</translation>
    </message>
    <message>
        <source>14 Classics</source>
        <translation>14 Classica</translation>
    </message>
    <message>
        <source>15 Other Music</source>
        <translation>15 Altra musica</translation>
    </message>
    <message>
        <source>16 Weather</source>
        <translation>16 Meteo</translation>
    </message>
    <message>
        <source>17 Finance</source>
        <translation>17 Economia</translation>
    </message>
    <message>
        <source>18 Children</source>
        <translation>18 Ragazzi</translation>
    </message>
    <message>
        <source>19 Social</source>
        <translation>19 Società</translation>
    </message>
    <message>
        <source>20 Religion</source>
        <translation>20 Religione</translation>
    </message>
    <message>
        <source>21 Phone In</source>
        <translation>21 Linea aperta</translation>
    </message>
    <message>
        <source>22 Travel</source>
        <translation>22 Viaggi</translation>
    </message>
    <message>
        <source>23 Leisure</source>
        <translation>23 Tempo libero</translation>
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
        <translation>26 Nazionale</translation>
    </message>
    <message>
        <source>27 Oldies</source>
        <translation>27 Revival</translation>
    </message>
    <message>
        <source>28 Folk</source>
        <translation>28 Folk</translation>
    </message>
    <message>
        <source>29 Documentary</source>
        <translation>29 Documentari</translation>
    </message>
    <message>
        <source>30 Test</source>
        <translation>30 Prova allarme</translation>
    </message>
    <message>
        <source>31 Alarm</source>
        <translation>31 Allarme</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Musica</translation>
    </message>
    <message>
        <source>Speech</source>
        <translation>Parlato</translation>
    </message>
    <message>
        <source>PSN</source>
        <translation>PSN</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Programmazione</translation>
    </message>
</context>
<context>
    <name>corvex::CoreTexts</name>
    <message>
        <source>Unable to open Communications Port

Possible causes :
Incorrect comm port selection
Port already opened by another application</source>
        <translation>Impossibile aprire la porta di comunicazione

Cause possibili:
Porta scelta errata
Porta già aperta da un&apos;altra applicazione</translation>
    </message>
    <message>
        <source>Unable to close Communications Port</source>
        <translation>Impossibile chiudere la porta di comunicazione</translation>
    </message>
    <message>
        <source>Unable to communicate with Tesselink

Possible causes :
Power supply is off
Serial cable not connected
Incorrect baud rate selection</source>
        <translation>Impossibile comunicare con il Tesselink

Cause possibili:
Alimentazione spenta
Cavo seriale non collegato
Velocità in baud scelta errata</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Pronto</translation>
    </message>
    <message>
        <source>Working </source>
        <translation>In corso </translation>
    </message>
    <message>
        <source>Please enter text to insert.</source>
        <translation>Inserire il testo da aggiungere.</translation>
    </message>
    <message>
        <source>Please enter scrolling text to insert.</source>
        <translation>Inserire il testo scorrevole da aggiungere.</translation>
    </message>
    <message>
        <source>Maximum text length is 400.</source>
        <translation>Il testo può avere al massimo 400 caratteri.</translation>
    </message>
    <message>
        <source>Velmora Corvex Files (*.cvx)</source>
        <translation>File Velmora Corvex (*.cvx)</translation>
    </message>
    <message>
        <source>Unable to start Web browser !</source>
        <translation>Impossibile avviare il browser web!</translation>
    </message>
    <message>
        <source>Unable to start email client!</source>
        <translation>Impossibile avviare il programma di posta!</translation>
    </message>
    <message>
        <source>The text cannot contain a double quote (&quot;), because a settings file cannot store it.</source>
        <translation>Il testo non può contenere le virgolette doppie (&quot;), perché un file di impostazioni non può salvarle.</translation>
    </message>
    <message>
        <source>The text cannot contain a line break, because a settings file cannot store it.</source>
        <translation>Il testo non può contenere un a capo, perché un file di impostazioni non può salvarlo.</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>Impossibile leggere il file.</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>Il file non esiste.</translation>
    </message>
    <message>
        <source>This is a folder, not a settings file.</source>
        <translation>Questa è una cartella, non un file di impostazioni.</translation>
    </message>
    <message>
        <source>This is not a regular file.</source>
        <translation>Questo non è un file normale.</translation>
    </message>
    <message>
        <source>The file is write-protected.</source>
        <translation>Il file è protetto da scrittura.</translation>
    </message>
    <message>
        <source>The PI code must be four hexadecimal digits (0-9, A-F).</source>
        <translation>Il codice PI deve avere quattro cifre esadecimali (0-9, A-F).</translation>
    </message>
    <message>
        <source>The Program Type must be one of the entries 0 to 31.</source>
        <translation>Il tipo di programma deve essere una delle voci da 0 a 31.</translation>
    </message>
    <message>
        <source>The RDS time and date cannot be sent: the time must be hh:mm and the date DD/MM/YY.</source>
        <translation>Impossibile inviare ora e data RDS: l&apos;ora deve essere hh:mm e la data GG/MM/AA.</translation>
    </message>
    <message>
        <source>The RadioText entry must be 1 to 50.</source>
        <translation>La voce RadioText deve essere da 1 a 50.</translation>
    </message>
</context>
<context>
    <name>corvex::EditSteps</name>
    <message>
        <source>field edit</source>
        <translation>modifica del campo</translation>
    </message>
    <message>
        <source>change</source>
        <translation>modifica</translation>
    </message>
    <message>
        <source>Read All</source>
        <translation>Leggi tutto</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Lettura</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Svuotamento</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Sincronizzazione</translation>
    </message>
    <message>
        <source>clock change</source>
        <translation>modifica dell&apos;ora</translation>
    </message>
    <message>
        <source>cell edit</source>
        <translation>modifica della cella</translation>
    </message>
    <message>
        <source>loop delay change</source>
        <translation>modifica della durata</translation>
    </message>
    <message>
        <source>Insert Text</source>
        <translation>Inserisci testo</translation>
    </message>
    <message>
        <source>Scrolling Text</source>
        <translation>Testo scorrevole</translation>
    </message>
    <message>
        <source>schedule choice</source>
        <translation>scelta di programmazione</translation>
    </message>
</context>
<context>
    <name>corvex::FindEncoderDialog</name>
    <message>
        <source>Find Encoder</source>
        <translation>Cerca codificatore</translation>
    </message>
    <message>
        <source>Start looks for the encoder on each port below, at %1 baud in this order, with the link check and the connect alone. A port that another program or a station service holds is left alone.</source>
        <translation>Avvia cerca il codificatore su ogni porta qui sotto, a %1 baud in questo ordine, con la sola verifica del collegamento e la connessione. Una porta occupata da un altro programma o da un servizio di stazione non viene toccata.</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Porta</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descrizione</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Risultato</translation>
    </message>
    <message>
        <source>This computer reports no serial port.</source>
        <translation>Questo computer non indica porte seriali.</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Avvia</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>&amp;Ferma</translation>
    </message>
    <message>
        <source>&amp;Use</source>
        <translation>&amp;Usa</translation>
    </message>
    <message>
        <source>Choose the selected encoder&apos;s port and baud rate</source>
        <translation>Scegli la porta e la velocità del codificatore selezionato</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Chiudi</translation>
    </message>
    <message>
        <source>waiting</source>
        <translation>in attesa</translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation>Ricerca…</translation>
    </message>
    <message>
        <source>trying %1 baud…</source>
        <translation>prova a %1 baud…</translation>
    </message>
    <message>
        <source>Stopped before an encoder answered.</source>
        <translation>Fermato prima che un codificatore rispondesse.</translation>
    </message>
    <message>
        <source>No encoder answered on these ports.</source>
        <translation>Nessun codificatore ha risposto su queste porte.</translation>
    </message>
    <message>
        <source>process %1</source>
        <translation>processo %1</translation>
    </message>
    <message>
        <source>found at %1 baud</source>
        <translation>trovato a %1 baud</translation>
    </message>
    <message>
        <source>answers at %1 baud but refuses the connect code</source>
        <translation>risponde a %1 baud ma rifiuta il codice di connessione</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>nessuna risposta</translation>
    </message>
    <message>
        <source>not opened (%1)</source>
        <translation>non aperta (%1)</translation>
    </message>
    <message>
        <source>held by %1, not probed</source>
        <translation>occupata da %1, non provata</translation>
    </message>
    <message>
        <source>owned by the station service %1, not probed</source>
        <translation>del servizio di stazione %1, non provata</translation>
    </message>
    <message>
        <source>owned by the station service %1, not probed; use %2</source>
        <translation>del servizio di stazione %1, non provata; usare %2</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>fermato</translation>
    </message>
    <message>
        <source>Found: %1 at %2 baud</source>
        <translation>Trovato: %1 a %2 baud</translation>
    </message>
    <message>
        <source>Found: %1 at %2 baud — %3</source>
        <translation>Trovato: %1 a %2 baud — %3</translation>
    </message>
</context>
<context>
    <name>corvex::GridTexts</name>
    <message>
        <source>Num</source>
        <translation>N.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Testo</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Pagina</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Attiva</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>corvex::LanguageMenu</name>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Lingua</translation>
    </message>
    <message>
        <source>System (%1)</source>
        <translation>Sistema (%1)</translation>
    </message>
    <message>
        <source>The window speaks %1 from the next start of Velmora Corvex.</source>
        <translation>La finestra parlerà %1 dal prossimo avvio di Velmora Corvex.</translation>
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
        <translation>Verso</translation>
    </message>
    <message>
        <source>Bytes (hex)</source>
        <translation>Byte (hex)</translation>
    </message>
    <message>
        <source>Meaning</source>
        <translation>Significato</translation>
    </message>
    <message>
        <source>Fault</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Line Monitor</source>
        <translation>Monitor di linea</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>&amp;Pausa</translation>
    </message>
    <message>
        <source>Cle&amp;ar</source>
        <translation>Sv&amp;uota</translation>
    </message>
    <message>
        <source>Save as &amp;Text...</source>
        <translation>Salva come &amp;testo...</translation>
    </message>
    <message>
        <source>Save as CSV...</source>
        <translation>Salva come CSV...</translation>
    </message>
    <message>
        <source>paused — newest row ↓</source>
        <translation>in pausa — riga più recente ↓</translation>
    </message>
    <message>
        <source>Back to the newest row, following the new ones again</source>
        <translation>Torna alla riga più recente e segui di nuovo le nuove</translation>
    </message>
    <message>
        <source>&amp;Line Monitor</source>
        <translation>&amp;Monitor di linea</translation>
    </message>
    <message numerus="yes">
        <source>%n lines</source>
        <translation>
            <numerusform>%n riga</numerusform>
            <numerusform>%n righe</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, the service&apos;s line not watched: %2</source>
        <translation>%1, linea del servizio non osservata: %2</translation>
    </message>
    <message>
        <source>%1, paused: %2 new</source>
        <translation>%1, in pausa: %2 nuove</translation>
    </message>
    <message>
        <source>Res&amp;ume</source>
        <translation>&amp;Riprendi</translation>
    </message>
    <message>
        <source>Unable to save the line monitor to %1: %2</source>
        <translation>Impossibile salvare il monitor di linea in %1: %2</translation>
    </message>
    <message>
        <source>Save the Line Monitor as CSV</source>
        <translation>Salva il monitor di linea come CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>File CSV (*.csv);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>Save the Line Monitor as Text</source>
        <translation>Salva il monitor di linea come testo</translation>
    </message>
    <message>
        <source>Text files (*.txt);;All files (*)</source>
        <translation>File di testo (*.txt);;Tutti i file (*)</translation>
    </message>
</context>
<context>
    <name>corvex::MainWindow</name>
    <message>
        <source>Receiver Preview</source>
        <translation>Anteprima ricevitore</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Stop after the exchange in flight (Esc)</source>
        <translation>Ferma dopo lo scambio in corso (Esc)</translation>
    </message>
    <message>
        <source>closing</source>
        <extracomment>Completes &quot;Save them before %2?&quot;</extracomment>
        <translation>di chiudere</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annulla</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Annulla: %1</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Ripeti</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Ripeti: %1</translation>
    </message>
    <message>
        <source>opening another file</source>
        <extracomment>Completes &quot;Save them before %2?&quot;</extracomment>
        <translation>di aprire un altro file</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Senza titolo</translation>
    </message>
    <message>
        <source>The settings in &quot;%1&quot; have changed.

Save them before %2?</source>
        <translation>Le impostazioni in «%1» sono cambiate.

Salvarle prima %2?</translation>
    </message>
    <message>
        <source>Reading from the encoder replaces edits that were neither sent nor saved:
%1

Read anyway?</source>
        <translation>La lettura dal codificatore sostituisce modifiche né inviate né salvate:
%1

Leggere comunque?</translation>
    </message>
    <message>
        <source>&amp;Read Anyway</source>
        <translation>&amp;Leggi comunque</translation>
    </message>
    <message>
        <source>&amp;Send Anyway</source>
        <translation>&amp;Invia comunque</translation>
    </message>
    <message>
        <source>Find Encoder...</source>
        <translation>Cerca codificatore...</translation>
    </message>
    <message>
        <source>No port chosen yet: %1</source>
        <translation>Nessuna porta scelta: %1</translation>
    </message>
    <message>
        <source>%1: no such device. %2</source>
        <translation>%1: dispositivo inesistente. %2</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nuovo</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Apri</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Salva</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; no longer exists. It has been taken off the recent files.</source>
        <translation>Il file «%1» non esiste più. È stato tolto dai file recenti.</translation>
    </message>
    <message>
        <source>Save &amp;As</source>
        <translation>Salva &amp;con nome</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Esci</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>&amp;Connection</source>
        <translation>&amp;Connessione</translation>
    </message>
    <message>
        <source>&amp;Read All</source>
        <translation>&amp;Leggi tutto</translation>
    </message>
    <message>
        <source>&amp;Send All</source>
        <translation>&amp;Invia tutto</translation>
    </message>
    <message>
        <source>Send &amp;Changes</source>
        <translation>Invia le &amp;modifiche</translation>
    </message>
    <message>
        <source>Co&amp;mpare with Encoder</source>
        <translation>&amp;Confronta con il codificatore</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Opzioni</translation>
    </message>
    <message>
        <source>Windows-1252 (as typed)</source>
        <translation>Windows-1252 (come digitato)</translation>
    </message>
    <message>
        <source>RDS character set</source>
        <translation>Set di caratteri RDS</translation>
    </message>
    <message>
        <source>&amp;Find Encoder...</source>
        <translation>C&amp;erca codificatore...</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Visualizza</translation>
    </message>
    <message>
        <source>&amp;Receiver Preview</source>
        <translation>&amp;Anteprima ricevitore</translation>
    </message>
    <message>
        <source>Status &amp;History</source>
        <translation>Cronologia &amp;stato</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aiuto</translation>
    </message>
    <message>
        <source>Velmora &amp;Website</source>
        <translation>Sito &amp;web Velmora</translation>
    </message>
    <message>
        <source>Velmora &amp;Email</source>
        <translation>&amp;E-mail Velmora</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Informazioni</translation>
    </message>
    <message>
        <source>starting new settings</source>
        <extracomment>Completes &quot;Save them before %2?&quot;</extracomment>
        <translation>di iniziare nuove impostazioni</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Invia</translation>
    </message>
    <message>
        <source>Verification: every %1, no pass yet</source>
        <translation>Verifica: ogni %1, ancora nessun passaggio</translation>
    </message>
    <message>
        <source>Verification: every %1, last %2: %3</source>
        <translation>Verifica: ogni %1, ultima %2: %3</translation>
    </message>
    <message>
        <source>Verification: off</source>
        <translation>Verifica: disattivata</translation>
    </message>
    <message>
        <source>%1: the encoder holds &quot;%2&quot;, the record says &quot;%3&quot;</source>
        <translation>%1: il codificatore contiene «%2», il registro dice «%3»</translation>
    </message>
    <message>
        <source>Encoder memory was reset</source>
        <translation>La memoria del codificatore è stata azzerata</translation>
    </message>
    <message>
        <source>Encoder differs from the record: 1 item</source>
        <translation>Il codificatore differisce dal registro: 1 voce</translation>
    </message>
    <message numerus="yes">
        <source>Encoder differs from the record: %n items</source>
        <translation>
            <numerusform>Il codificatore differisce dal registro: %n voce</numerusform>
            <numerusform>Il codificatore differisce dal registro: %n voci</numerusform>
        </translation>
    </message>
    <message>
        <source>Verification failed</source>
        <translation>Verifica non riuscita</translation>
    </message>
    <message>
        <source>Record %1</source>
        <translation>Registro %1</translation>
    </message>
    <message>
        <source>Record confirmed %1</source>
        <translation>Registro confermato %1</translation>
    </message>
    <message>
        <source> (and %1 more)</source>
        <translation> (e altri %1)</translation>
    </message>
    <message>
        <source>Cancel the exchange with the encoder</source>
        <translation>Annulla lo scambio con il codificatore</translation>
    </message>
    <message>
        <source>&amp;Manual</source>
        <translation>&amp;Manuale</translation>
    </message>
    <message>
        <source>Manual for This &amp;Tab</source>
        <translation>Manuale di questa &amp;scheda</translation>
    </message>
    <message>
        <source>&amp;Keyboard Shortcuts</source>
        <translation>Scorciatoie da &amp;tastiera</translation>
    </message>
</context>
<context>
    <name>corvex::ManualHelp</name>
    <message>
        <source>The manual was not found. It was looked for in:</source>
        <translation>Il manuale non è stato trovato. È stato cercato in:</translation>
    </message>
</context>
<context>
    <name>corvex::NetworkPortDialog</name>
    <message>
        <source>Network Port</source>
        <translation>Porta di rete</translation>
    </message>
    <message>
        <source>device server name or address</source>
        <translation>nome o indirizzo del server seriale</translation>
    </message>
    <message>
        <source>A serial device server in raw TCP mode. Raw TCP carries no authentication: use it on the station&apos;s private network or through a VPN.</source>
        <translation>Un server seriale in modalità TCP grezzo. Il TCP grezzo non ha autenticazione: usarlo sulla rete privata della stazione o attraverso una VPN.</translation>
    </message>
    <message>
        <source>&amp;Host:</source>
        <translation>&amp;Host:</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Porta:</translation>
    </message>
</context>
<context>
    <name>corvex::PortMenu</name>
    <message>
        <source>&amp;Network Port...</source>
        <translation>Porta di &amp;rete...</translation>
    </message>
    <message>
        <source>Station &amp;Service...</source>
        <translation>&amp;Servizio di stazione...</translation>
    </message>
    <message>
        <source> (no such device)</source>
        <translation> (dispositivo inesistente)</translation>
    </message>
    <message>
        <source>Station &amp;Service (%1)...</source>
        <translation>&amp;Servizio di stazione (%1)...</translation>
    </message>
    <message>
        <source>&amp;Network Port (%1)...</source>
        <translation>Porta di &amp;rete (%1)...</translation>
    </message>
</context>
<context>
    <name>corvex::PsnTab</name>
    <message>
        <source>The segment&apos;s place in its column: under &quot;11-20&quot;, 3 is segment 13</source>
        <translation>Posto del segmento nella sua colonna: sotto «11-20», 3 è il segmento 13</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>Pagina %1</translation>
    </message>
    <message>
        <source>Insert Text</source>
        <translation>Inserisci testo</translation>
    </message>
    <message>
        <source>Scrolling Text</source>
        <translation>Testo scorrevole</translation>
    </message>
    <message>
        <source>Make Active</source>
        <translation>Attiva</translation>
    </message>
    <message>
        <source>&amp;Read</source>
        <translation>&amp;Leggi</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Invia</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>&amp;Svuota</translation>
    </message>
    <message>
        <source>Loop delay of the selected page</source>
        <translation>Durata della pagina scelta</translation>
    </message>
    <message>
        <source>Loop &amp;delay</source>
        <translation>&amp;Durata</translation>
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
        <translation>Errore nel salvare il file %1
%2</translation>
    </message>
    <message>
        <source>Error opening file %1
%2</source>
        <translation>Errore nell&apos;aprire il file %1
%2</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Salva con nome</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Apri</translation>
    </message>
    <message>
        <source>Not allowed: %1</source>
        <translation>Non consentito: %1</translation>
    </message>
</context>
<context>
    <name>corvex::RadioMarks</name>
    <message>
        <source>A radio shows: %1</source>
        <translation>Un ricevitore mostra: %1</translation>
    </message>
</context>
<context>
    <name>corvex::RadioTextTab</name>
    <message>
        <source>Enable</source>
        <translation>Attiva</translation>
    </message>
    <message>
        <source>&amp;Read</source>
        <translation>&amp;Leggi</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Invia</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>&amp;Svuota</translation>
    </message>
    <message>
        <source>Send This Entry</source>
        <translation>Invia questa voce</translation>
    </message>
    <message>
        <source>Read This Entry</source>
        <translation>Leggi questa voce</translation>
    </message>
</context>
<context>
    <name>corvex::RadioTextUse</name>
    <message>
        <source>Not broadcast: the entry has no Time, so it goes out as not in use.</source>
        <translation>Non trasmessa: la voce non ha un tempo, quindi esce come non usata.</translation>
    </message>
    <message>
        <source>Not broadcast: Time %1 marks the entry as not in use.</source>
        <translation>Non trasmessa: il tempo %1 segna la voce come non usata.</translation>
    </message>
    <message>
        <source>Not broadcast: Time &quot;%1&quot; is not a number from 1 to 99, so the entry goes out as not in use.</source>
        <translation>Non trasmessa: il tempo «%1» non è un numero da 1 a 99, quindi la voce esce come non usata.</translation>
    </message>
</context>
<context>
    <name>corvex::ReceiverPreview</name>
    <message>
        <source>schedule</source>
        <translation>programmazione</translation>
    </message>
    <message>
        <source>made active</source>
        <translation>attivata</translation>
    </message>
    <message>
        <source>no schedule, none made active</source>
        <translation>né programmazione né pagina attivata</translation>
    </message>
    <message>
        <source>%1: not known; the encoder has not confirmed it since the port was chosen or the settings were opened</source>
        <translation>%1: sconosciuto; il codificatore non l&apos;ha confermato da quando è stata scelta la porta o aperte le impostazioni</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Musica</translation>
    </message>
    <message>
        <source>Speech</source>
        <translation>Parlato</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Avanti</translation>
    </message>
    <message>
        <source>Show the next segment or RadioText entry now</source>
        <translation>Mostra subito il segmento o la voce RadioText successivi</translation>
    </message>
    <message>
        <source>RBDS programme types</source>
        <translation>Tipi PTY RBDS</translation>
    </message>
    <message>
        <source>The programme type names of North American (RBDS) radios</source>
        <translation>I nomi dei tipi di programma dei ricevitori nordamericani (RBDS)</translation>
    </message>
    <message>
        <source>On air:</source>
        <translation>In onda:</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Riproduci</translation>
    </message>
    <message>
        <source>Segment %1</source>
        <translation>Segmento %1</translation>
    </message>
    <message>
        <source>Radiotext entry %1</source>
        <translation>Voce Radiotext %1</translation>
    </message>
    <message>
        <source>Page %1 (%2)</source>
        <translation>Pagina %1 (%2)</translation>
    </message>
    <message>
        <source>Nothing to warn of.</source>
        <translation>Nessun avviso.</translation>
    </message>
    <message>
        <source>%1 %2:00</source>
        <translation>%1 %2:00</translation>
    </message>
    <message>
        <source>&quot;%1&quot;</source>
        <translation>«%1»</translation>
    </message>
    <message>
        <source>Schedule %1: page %2 has no segment in use</source>
        <translation>Programmazione %1: la pagina %2 non ha segmenti in uso</translation>
    </message>
    <message>
        <source>Radiotext entry %1: %2 has time %3, not broadcast</source>
        <translation>Voce Radiotext %1: %2 ha il tempo %3, non trasmessa</translation>
    </message>
    <message>
        <source>Radiotext entry %1: %2 has time that is not a number: %3, not broadcast</source>
        <translation>Voce Radiotext %1: %2 ha un tempo che non è un numero: %3, non trasmessa</translation>
    </message>
    <message>
        <source>PSN page %1: on air now (%2) with an empty PS</source>
        <translation>PSN pagina %1: in onda ora (%2) con un PS vuoto</translation>
    </message>
    <message numerus="yes">
        <source>PSN page %1: %n segments change every %2 s; a loop delay of %3 s or more is easier to read on a radio</source>
        <translation>
            <numerusform>PSN pagina %1: %n segmento cambia ogni %2 s; con una durata di %3 s o più si legge meglio alla radio</numerusform>
            <numerusform>PSN pagina %1: %n segmenti cambiano ogni %2 s; con una durata di %3 s o più si leggono meglio alla radio</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>corvex::RecentFilesMenu</name>
    <message>
        <source>Open &amp;Recent</source>
        <translation>Apri &amp;recenti</translation>
    </message>
    <message>
        <source>&amp;Clear Recent</source>
        <translation>&amp;Svuota elenco</translation>
    </message>
</context>
<context>
    <name>corvex::ScheduleTab</name>
    <message>
        <source>&amp;Read</source>
        <translation>&amp;Leggi</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Invia</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>&amp;Svuota</translation>
    </message>
</context>
<context>
    <name>corvex::ShortcutsDialog</name>
    <message>
        <source>%1 tab</source>
        <comment>a group of the list: the controls of a main tab</comment>
        <translation>Scheda %1</translation>
    </message>
    <message>
        <source>Window</source>
        <comment>a group of the list: keys of the window itself</comment>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>%1 menu</source>
        <comment>a group of the list: a menu&apos;s entries; %1 is its path</comment>
        <translation>Menu %1</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Scorciatoie da tastiera</translation>
    </message>
    <message>
        <source>Entry or control</source>
        <translation>Voce o controllo</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Scorciatoia</translation>
    </message>
    <message>
        <source>Mnemonic</source>
        <translation>Tasto di accesso</translation>
    </message>
</context>
<context>
    <name>corvex::StationServiceDialog</name>
    <message>
        <source>the socket path is missing</source>
        <translation>manca il percorso del socket</translation>
    </message>
    <message>
        <source>the socket path must start with /</source>
        <translation>il percorso del socket deve iniziare con /</translation>
    </message>
    <message>
        <source>the socket&apos;s name is missing</source>
        <translation>manca il nome del socket</translation>
    </message>
    <message>
        <source>&amp;Local socket</source>
        <translation>Socket &amp;locale</translation>
    </message>
    <message>
        <source>&amp;Remote station</source>
        <translation>Stazione &amp;remota</translation>
    </message>
    <message>
        <source>Station Service</source>
        <translation>Servizio di stazione</translation>
    </message>
    <message>
        <source>the system&apos;s authorities</source>
        <translation>le autorità del sistema</translation>
    </message>
    <message>
        <source>The station service (corvexd) that owns the encoder&apos;s line. The window takes its turn there, and its character set, port and baud rate are the service&apos;s. A remote station is reached over TLS with a token: give the file that holds it; the token itself is not kept here.</source>
        <translation>Il servizio di stazione (corvexd) a cui appartiene la linea del codificatore. La finestra vi attende il suo turno; set di caratteri, porta e velocità sono quelli del servizio. Una stazione remota si raggiunge via TLS con un token: indicare il file che lo contiene; il token stesso non viene conservato qui.</translation>
    </message>
    <message>
        <source>&amp;Socket:</source>
        <translation>&amp;Socket:</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>S&amp;foglia...</translation>
    </message>
    <message>
        <source>Bro&amp;wse...</source>
        <translation>Sfo&amp;glia...</translation>
    </message>
    <message>
        <source>&amp;Host:</source>
        <translation>&amp;Host:</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Porta:</translation>
    </message>
    <message>
        <source>&amp;Token file:</source>
        <translation>File del &amp;token:</translation>
    </message>
    <message>
        <source>&amp;CA file:</source>
        <translation>File &amp;CA:</translation>
    </message>
    <message>
        <source>Ca&amp;ncel</source>
        <translation>A&amp;nnulla</translation>
    </message>
    <message>
        <source>Token File</source>
        <translation>File del token</translation>
    </message>
    <message>
        <source>CA File</source>
        <translation>File CA</translation>
    </message>
    <message>
        <source>the host is missing</source>
        <translation>manca l&apos;host</translation>
    </message>
    <message>
        <source>the port is missing</source>
        <translation>manca la porta</translation>
    </message>
    <message>
        <source>the token file is missing</source>
        <translation>manca il file del token</translation>
    </message>
    <message>
        <source>the token file cannot be read</source>
        <translation>impossibile leggere il file del token</translation>
    </message>
    <message>
        <source>the CA file cannot be read</source>
        <translation>impossibile leggere il file CA</translation>
    </message>
</context>
<context>
    <name>corvex::StatusHistory</name>
    <message>
        <source>Status History</source>
        <translation>Cronologia stato</translation>
    </message>
</context>
<context>
    <name>corvex::StatusTexts</name>
    <message>
        <source>Traffic announcement</source>
        <translation>Annuncio traffico</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>Orologio</translation>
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
        <translation>voce</translation>
    </message>
    <message>
        <source>tab</source>
        <translation>scheda</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Base</translation>
    </message>
    <message>
        <source>PSN page 1</source>
        <translation>PSN pagina 1</translation>
    </message>
    <message>
        <source>PSN pages 1%1%2</source>
        <translation>PSN pagine 1%1%2</translation>
    </message>
    <message>
        <source>Schedule %1</source>
        <translation>Programmazione %1</translation>
    </message>
    <message>
        <source>Schedule %1%2%3</source>
        <translation>Programmazione %1%2%3</translation>
    </message>
    <message>
        <source>nothing read, all kept as it was</source>
        <translation>nulla letto, tutto invariato</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 e %2</translation>
    </message>
    <message>
        <source>%1 read, the rest kept as it was</source>
        <translation>%1 letto, il resto invariato</translation>
    </message>
    <message>
        <source> (Edit → Undo Read All goes back)</source>
        <translation> (Modifica → Annulla: Leggi tutto torna indietro)</translation>
    </message>
    <message>
        <source> %1 baud</source>
        <translation> %1 baud</translation>
    </message>
    <message>
        <source> (operator token)</source>
        <translation> (token operatore)</translation>
    </message>
    <message>
        <source> (monitor token)</source>
        <translation> (token osservatore)</translation>
    </message>
    <message>
        <source>, %1 baud</source>
        <translation>, %1 baud</translation>
    </message>
    <message>
        <source>Waiting for the line: %1 is sending (%2 ahead)</source>
        <translation>In attesa della linea: %1 sta inviando (%2 davanti)</translation>
    </message>
    <message>
        <source>%1 %2 of %3: %4</source>
        <translation>%1 %2 di %3: %4</translation>
    </message>
    <message>
        <source>%1 done %2</source>
        <translation>%1 fatto %2</translation>
    </message>
    <message>
        <source>%1 cancelled at %2</source>
        <translation>%1 annullato a %2</translation>
    </message>
    <message>
        <source>%1 stopped at %2</source>
        <translation>%1 fermato a %2</translation>
    </message>
    <message>
        <source>%1 refused</source>
        <translation>%1 rifiutato</translation>
    </message>
    <message>
        <source>%1 cancelled</source>
        <translation>%1 annullato</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1 non riuscito</translation>
    </message>
    <message>
        <source>%1 cancelled, %2 kept as it was</source>
        <translation>%1 annullato, %2 invariato</translation>
    </message>
    <message>
        <source>%1 failed, %2 kept as it was</source>
        <translation>%1 non riuscito, %2 invariato</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n items sent (TA aside)</source>
        <translation>
            <numerusform>%1 di %n voce inviate (TA a parte)</numerusform>
            <numerusform>%1 di %n voci inviate (TA a parte)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Nothing is known about what the encoder holds: Send Changes will send all %n items (TA aside). Send them?</source>
        <translation>
            <numerusform>Non si sa cosa contiene il codificatore: Invia modifiche invierà %n voce (TA a parte). Inviarla?</numerusform>
            <numerusform>Non si sa cosa contiene il codificatore: Invia modifiche invierà tutte le %n voci (TA a parte). Inviarle?</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 changed: TA, clock and RadioText not known, %2:%3</source>
        <translation>%1 cambiato: TA, orologio e RadioText sconosciuti, %2:%3</translation>
    </message>
    <message>
        <source>Another port, baud rate or character set may reach another encoder: a read or send that carries the switches shows them again</source>
        <translation>Un&apos;altra porta, velocità o set di caratteri può raggiungere un altro codificatore: una lettura o un invio che porta gli interruttori li mostra di nuovo</translation>
    </message>
    <message>
        <source>%1 on, %2:%3</source>
        <translation>%1 attivo, %2:%3</translation>
    </message>
    <message>
        <source>%1 off, %2:%3</source>
        <translation>%1 disattivo, %2:%3</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Porta</translation>
    </message>
    <message>
        <source>Baud rate</source>
        <translation>Velocità</translation>
    </message>
    <message>
        <source>Network port</source>
        <translation>Porta di rete</translation>
    </message>
    <message>
        <source>Character set</source>
        <translation>Set di caratteri</translation>
    </message>
</context>
<context>
    <name>corvex::SwitchMarks</name>
    <message>
        <source>The encoder&apos;s state is not known until a read or send</source>
        <translation>Lo stato del codificatore è sconosciuto fino a una lettura o un invio</translation>
    </message>
    <message>
        <source>The encoder confirmed: on</source>
        <translation>Confermato dal codificatore: attivo</translation>
    </message>
    <message>
        <source>The encoder confirmed: off</source>
        <translation>Confermato dal codificatore: disattivo</translation>
    </message>
</context>
<context>
    <name>corvex::TextInputDialog</name>
    <message>
        <source> — %1 too many</source>
        <translation> — %1 di troppo</translation>
    </message>
</context>
<context>
    <name>corvex::WeekLegend</name>
    <message>
        <source>The slot is enabled: the schedule plays its page</source>
        <translation>L&apos;ora è attiva: la programmazione trasmette la sua pagina</translation>
    </message>
    <message>
        <source>scheduled</source>
        <translation>programmata</translation>
    </message>
    <message>
        <source>The slot is not enabled: the page made active plays, else page 1</source>
        <translation>L&apos;ora non è attiva: va la pagina attivata, altrimenti la pagina 1</translation>
    </message>
    <message>
        <source>not enabled: fallback page</source>
        <translation>non attiva: pagina di riserva</translation>
    </message>
    <message>
        <source>The hour of the PC&apos;s clock</source>
        <translation>L&apos;ora dell&apos;orologio del PC</translation>
    </message>
    <message>
        <source>now</source>
        <translation>adesso</translation>
    </message>
    <message>
        <source>pages</source>
        <translation>pagine</translation>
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
        <translation>programmazione</translation>
    </message>
    <message>
        <source>slot not enabled: the page made active</source>
        <translation>ora non attiva: la pagina attivata</translation>
    </message>
    <message>
        <source>slot not enabled: page 1</source>
        <translation>ora non attiva: pagina 1</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>Lun</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Mar</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Mer</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>Gio</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Ven</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Sab</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Dom</translation>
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
        <translation>In onda ora: pagina %1 tutta la settimana</translation>
    </message>
    <message>
        <source>On air now: page %1 until %2, then page %3</source>
        <translation>In onda ora: pagina %1 fino alle %2, poi pagina %3</translation>
    </message>
    <message>
        <source>On air now: page %1 until %2 %3, then page %4</source>
        <translation>In onda ora: pagina %1 fino a %2 alle %3, poi pagina %4</translation>
    </message>
</context>
</TS>
