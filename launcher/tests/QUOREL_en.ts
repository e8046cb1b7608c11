<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>QObject</name>
    <message>
        <source>新建事故区</source>
        <translation>New accident zone</translation>
    </message>
</context>
</TS>
