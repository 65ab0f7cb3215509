<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL" sourcelanguage="en">
<context>
    <name>LanguageMenu</name>
    <message>
        <source>&amp;Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The window speaks %1 from the next start of Velmora Corvex.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Basic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PSN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radiotext</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receiver Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop after the exchange in flight (Esc)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>closing</source>
        <extracomment>Completes &quot;Save them before %2?&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>opening another file</source>
        <extracomment>Completes &quot;Save them before %2?&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings in &quot;%1&quot; have changed.

Save them before %2?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading from the encoder replaces edits that were neither sent nor saved:
%1

Read anyway?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Read Anyway</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Send Anyway</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; no longer exists. It has been taken off the recent files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save &amp;As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Read All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Send All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send &amp;Changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Co&amp;mpare with Encoder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Windows-1252 (as typed)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RDS character set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Find Encoder...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Receiver Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status &amp;History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velmora &amp;Website</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velmora &amp;Email</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>starting new settings</source>
        <extracomment>Completes &quot;Save them before %2?&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (and %1 more)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QtUi</name>
    <message>
        <source>Error saving file %1
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error opening file %1
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvex::CoreNames</name>
    <message>
        <source>Monday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Friday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Basic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PSN page %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schedule %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radiotext</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compare with Encoder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read Basic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Basic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read PSN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send PSN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make Active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read Schedule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Schedule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read Radiotext</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Radiotext</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read Radiotext entry %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Radiotext entry %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Traffic announcement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compare</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvex::CoreTexts</name>
    <message>
        <source>Unable to open Communications Port

Possible causes :
Incorrect comm port selection
Port already opened by another application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to close Communications Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to communicate with Tesselink

Possible causes :
Power supply is off
Serial cable not connected
Incorrect baud rate selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Working </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter text to insert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter scrolling text to insert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum text length is 400.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velmora Corvex Files (*.cvx)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to start Web browser !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to start email client!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The text cannot contain a double quote (&quot;), because a settings file cannot store it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The text cannot contain a line break, because a settings file cannot store it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is a folder, not a settings file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is not a regular file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is write-protected.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvex::EditSteps</name>
    <message>
        <source>field edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvex::StatusTexts</name>
    <message>
        <source>Traffic announcement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radiotext</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Basic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PSN page 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PSN pages 1%1%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schedule %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schedule %1%2%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nothing read, all kept as it was</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 read, the rest kept as it was</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (Edit → Undo Read All goes back)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> %1 baud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (operator token)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (monitor token)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, %1 baud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for the line: %1 is sending (%2 ahead)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 of %3: %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 done %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cancelled at %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 stopped at %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 refused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cancelled, %2 kept as it was</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 failed, %2 kept as it was</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n items sent (TA aside)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Nothing is known about what the encoder holds: Send Changes will send all %n items (TA aside). Send them?</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1 changed: TA, clock and RadioText not known, %2:%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another port, baud rate or character set may reach another encoder: a read or send that carries the switches shows them again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 on, %2:%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 off, %2:%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Baud rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Character set</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
