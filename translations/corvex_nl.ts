<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL" sourcelanguage="en">
<context>
    <name>corvex::AboutDialog</name>
    <message>
        <source>About %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copyright © Velmora. Free software under the GNU General Public License, version 3 or (at your option) any later version (GPL-3.0-or-later); it comes with no warranty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prepares the RDS data of a Tesselink encoder (identification, programme type, traffic flags, alternative frequencies, clock time, PS pages, RadioText and the weekly schedule) and exchanges it with the encoder over a serial line.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvex::AfCheck</name>
    <message>
        <source>%1 and %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not broadcast: %1 MHz is outside %2 to %3 MHz; it goes out as 0 (no frequency).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not broadcast: &quot;%1&quot; is not a frequency; it goes out as 0 (no frequency).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Goes out as %1 MHz, the nearest 0.1 MHz step.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AF %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is outside %2–%3 MHz and goes out as no frequency.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 are outside %2–%3 MHz and go out as no frequency.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a frequency and goes out as no frequency.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 are not frequencies and go out as no frequency.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Send anyway?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot be sent: the PI code must be four hexadecimal digits (0-9, A-F).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvex::BasicTab</name>
    <message>
        <source>Identification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Music / Speech</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Traffic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Traffic Program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Traffic Announcement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time and Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send CT Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RDS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decoder Identification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Artificial Head</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compressed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dynamic PTY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alternative Frequencies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AF %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MHz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvex::ButtonMnemonics</name>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvex::ClockDialog</name>
    <message>
        <source>Modify RDS Time and Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offset</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvex::CompareDialog</name>
    <message>
        <source>Compare with Encoder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The encoder holds what these settings would send.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n value(s) differ. Double-click one to go to it.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Where</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encoder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Take Encoder&apos;s Values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replaces the settings with the encoder&apos;s values where they differ; Edit → Undo takes them back in one step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Send Mine</source>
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
    <message>
        <source>0 None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 News</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2 Affairs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3 Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4 Sport</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5 Education</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6 Drama</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>7 Culture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8 Science</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>9 Varied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10 Pop Music</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>11 Rock Music</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>12 Easy Music</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>13 Light Music</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>14 Classics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>15 Other Music</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>16 Weather</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>17 Finance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>18 Children</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>19 Social</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>20 Religion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>21 Phone In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>22 Travel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>23 Leisure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>24 Jazz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>25 Country</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>26 National</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>27 Oldies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>28 Folk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>29 Documentary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>30 Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>31 Alarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Music</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speech</source>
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
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>clock change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cell edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>loop delay change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scrolling Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>schedule choice</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvex::FindEncoderDialog</name>
    <message>
        <source>Find Encoder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start looks for the encoder on each port below, at %1 baud in this order, with the link check and the connect alone. A port that another program or a station service holds is left alone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This computer reports no serial port.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the selected encoder&apos;s port and baud rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>waiting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>trying %1 baud…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopped before an encoder answered.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No encoder answered on these ports.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>process %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>found at %1 baud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>answers at %1 baud but refuses the connect code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not opened (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>held by %1, not probed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>owned by the station service %1, not probed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>owned by the station service %1, not probed; use %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Found: %1 at %2 baud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Found: %1 at %2 baud — %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvex::GridTexts</name>
    <message>
        <source>Num</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvex::LanguageMenu</name>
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
    <name>corvex::LineMonitor</name>
    <message>
        <source>ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Client</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bytes (hex)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meaning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line Monitor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cle&amp;ar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as &amp;Text...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as CSV...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>paused — newest row ↓</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back to the newest row, following the new ones again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Line Monitor</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n lines</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1, the service&apos;s line not watched: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, paused: %2 new</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Res&amp;ume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save the line monitor to %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the Line Monitor as CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the Line Monitor as Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text files (*.txt);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvex::MainWindow</name>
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
        <source>Find Encoder...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No port chosen yet: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: no such device. %2</source>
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
        <source>Verification: every %1, no pass yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verification: every %1, last %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verification: off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the encoder holds &quot;%2&quot;, the record says &quot;%3&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encoder memory was reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encoder differs from the record: 1 item</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Encoder differs from the record: %n items</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Verification failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record confirmed %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (and %1 more)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvex::NetworkPortDialog</name>
    <message>
        <source>Network Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>device server name or address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A serial device server in raw TCP mode. Raw TCP carries no authentication: use it on the station&apos;s private network or through a VPN.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Host:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvex::PortMenu</name>
    <message>
        <source>&amp;Network Port...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Station &amp;Service...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (no such device)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Station &amp;Service (%1)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Network Port (%1)...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvex::PsnTab</name>
    <message>
        <source>The segment&apos;s place in its column: under &quot;11-20&quot;, 3 is segment 13</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scrolling Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make Active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loop delay of the selected page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loop &amp;delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>secs</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvex::QtUi</name>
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
    <name>corvex::RadioMarks</name>
    <message>
        <source>A radio shows: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvex::RadioTextTab</name>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send This Entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read This Entry</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvex::RadioTextUse</name>
    <message>
        <source>Not broadcast: the entry has no Time, so it goes out as not in use.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not broadcast: Time %1 marks the entry as not in use.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not broadcast: Time &quot;%1&quot; is not a number from 1 to 99, so the entry goes out as not in use.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvex::ReceiverPreview</name>
    <message>
        <source>schedule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>made active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no schedule, none made active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: not known; the encoder has not confirmed it since the port was chosen or the settings were opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Music</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speech</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the next segment or RadioText entry now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RBDS programme types</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The programme type names of North American (RBDS) radios</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On air:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Segment %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radiotext entry %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing to warn of.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvex::RecentFilesMenu</name>
    <message>
        <source>Open &amp;Recent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Clear Recent</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvex::ScheduleTab</name>
    <message>
        <source>&amp;Read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvex::StationServiceDialog</name>
    <message>
        <source>the socket path is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the socket path must start with /</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the socket&apos;s name is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Local socket</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Remote station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Station Service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the system&apos;s authorities</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The station service (corvexd) that owns the encoder&apos;s line. The window takes its turn there, and its character set, port and baud rate are the service&apos;s. A remote station is reached over TLS with a token: give the file that holds it; the token itself is not kept here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Socket:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bro&amp;wse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Host:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Token file:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;CA file:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ca&amp;ncel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Token File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CA File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the host is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the port is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the token file is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the token file cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the CA file cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvex::StatusHistory</name>
    <message>
        <source>Status History</source>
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
<context>
    <name>corvex::SwitchMarks</name>
    <message>
        <source>The encoder&apos;s state is not known until a read or send</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The encoder confirmed: on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The encoder confirmed: off</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvex::TextInputDialog</name>
    <message>
        <source> — %1 too many</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvex::WeekLegend</name>
    <message>
        <source>The slot is enabled: the schedule plays its page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>scheduled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The slot is not enabled: the page made active plays, else page 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not enabled: fallback page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The hour of the PC&apos;s clock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvex::WeekMap</name>
    <message>
        <source>schedule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>slot not enabled: the page made active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>slot not enabled: page 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fri</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sun</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: page %2 (%3)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvex::WeekView</name>
    <message>
        <source>On air now: page %1 all week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On air now: page %1 until %2, then page %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On air now: page %1 until %2 %3, then page %4</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
