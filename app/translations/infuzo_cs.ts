<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ">
<context>
    <name>Countdown</name>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Your tea is prepared</source>
        <translation>Váš čaj je připraven</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Tfinfuzo</name>
    <message>
        <source>Show</source>
        <translation>Zobrazit</translation>
    </message>
    <message>
        <source>15 seconds more</source>
        <translation>15 sekund navíc</translation>
    </message>
    <message>
        <source>15 seconds less</source>
        <translation>15 sekund méně</translation>
    </message>
</context>
<context>
    <name>tfabout</name>
    <message>
        <source>About ...</source>
        <translation>O programu ...</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Verze</translation>
    </message>
    <message>
        <source>A timer for steeping tea</source>
        <translation>Časovač louhování čaje</translation>
    </message>
    <message>
        <source>Web</source>
        <translation>Web</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
