<OpalBlueprint>
    <SimulatorInfo unitsPerMeter="1" spaceType="hash" hashMinLevel="-3">
        <ContactGroups>
            <ContactGroup makeContacts="false" group0="1" group1="2" />
            <ContactGroup makeContacts="true" group="3" />
            <ContactGroup makeContacts="false" group="3" />
        </ContactGroups>
        <Gravity x="0" y="-10" z="0" />
        <Gravity x="1" y="0" z="0" />
    </SimulatorInfo>
    <Solid>
        <Name value="CrateBody" />
        <Static value="false" />
        <Sleepiness value="0.5" />
        <Offset>
            <Transform type="translate" x="12" y="3" z="1" />
            <Transform type="rotate" angle="-90" x="0" y="1" z="0" />
        </Offset>
        <Shape type="box">
            <Material type="Metal" hardness="1.0" friction="0.3" bounciness="0.05" density="1.0" />
            <ContactGroup value="1" />
            <Dimensions x="2" y="6" z="4" />
        </Shape>
    </Solid>
    <Joint>
        <Name value="CrateBody" />
        <Type value="upright" />
        <References solid0="CrateBody" />
    </Joint>
    <Sensor>
        <Name value="CrateBodyVolumeSensor" />
        <Type value="volume" />
        <References solid="CrateBody" />
        <ContactGroup value="1" />
    </Sensor>
    <Sensor>
        <Name value="Tilt" />
        <Type value="incline" />
        <References solid="CrateBody" />
        <Axis x="1" y="0" z="0" />
        <ContactGroup value="1" />
    </Sensor>
    <Solid>
        <Name value="Ball" />
        <Offset>
            <Transform type="translate" x="0" y="0" z="-5" />
            <Transform type="rotate" angle="-0" x="1" y="0" z="0" />
        </Offset>
        <Shape type="sphere">
            <Material type="glass" density="2" />
            <Dimensions radius="2" />
        </Shape>
    </Solid>
    <Solid>
        <Name value="Pill" />
        <Offset>
            <Transform type="translate" x="0" y="2" z="0" />
            <Transform type="rotate" angle="-0" x="1" y="0" z="0" />
        </Offset>
        <Shape type="capsule">
            <ContactGroup value="7" />
            <Offset>
                <Transform type="euler" x="90" y="0" z="0" />
            </Offset>
            <Dimensions radius="1" length="2" />
        </Shape>
    </Solid>
    <Solid>
        <Name value="FullPill" />
        <Offset>
            <Transform type="translate" x="0" y="2" z="0" />
            <Transform type="rotate" angle="-0" x="1" y="0" z="0" />
        </Offset>
        <Shape type="capsule">
            <Offset>
                <Transform type="euler" x="90" y="0" z="0" />
            </Offset>
            <Dimensions radius="1" length="4" />
        </Shape>
    </Solid>
    <Solid>
        <Name value="Disc" />
        <Offset>
            <Transform type="translate" x="0" y="0.5" z="0" />
            <Transform type="rotate" angle="-0" x="1" y="0" z="0" />
        </Offset>
        <Shape type="capsule">
            <Offset>
                <Transform type="euler" x="90" y="0" z="0" />
            </Offset>
            <Dimensions radius="3" length="0" />
        </Shape>
    </Solid>
    <Solid>
        <Name value="Rock" />
        <Enabled value="false" />
        <Offset>
            <Transform type="translate" x="0" y="3" z="0" />
            <Transform type="rotate" angle="-0" x="1" y="0" z="0" />
        </Offset>
        <Shape type="mesh">
            <Dimensions>
                <Triangles count="2">
                    <Tri v0="0" v1="2" v2="1" />
                    <Tri v0="0" v1="1" v2="3" />
                </Triangles>
                <Vertices count="4">
                    <Vertex x="0" y="0" z="0" />
                    <Vertex x="1" y="0" z="0" />
                    <Vertex x="0" y="0" z="-1" />
                    <Vertex x="0" y="1" z="0" />
                </Vertices>
            </Dimensions>
        </Shape>
    </Solid>
    <Solid>
        <Name value="Ghost" />
        <Offset>
            <Transform type="translate" x="2" y="2" z="-2" />
            <Transform type="rotate" angle="-0" x="1" y="0" z="0" />
        </Offset>
    </Solid>
    <Solid>
        <Name value="Floor" />
        <Enabled value="true" />
        <Shape type="plane">
            <Material type="ice" hardness="1.0" friction="0" bounciness="0.05" density="0.25" />
            <Dimensions a="-0" b="1" c="0" d="-0" />
        </Shape>
    </Solid>
    <Joint>
        <Name value="Hinge" />
        <Type value="hinge" />
        <References solid0="CrateBody" solid1="Ball" />
        <Enabled value="true" />
        <BreakMode value="force" />
        <AccumThresh value="100" />
        <BreakThresh value="50" />
        <Anchor x="5" y="0" z="-2.5" />
        <ContactsEnabled value="false" />
        <Axis>
            <AxisNum value="0" />
            <Direction x="0" y="0" z="-1" />
            <LimitsEnabled value="true" />
            <LimitLow value="-45" />
            <LimitHigh value="30" />
            <LimitHardness value="1" />
            <LimitBounciness value="0" />
        </Axis>
    </Joint>
    <Motor>
        <Name value="Spring" />
        <Type value="spring" />
        <References solid="Ball" />
        <Enabled value="true" />
        <Mode value="linearAndAngular" />
        <DesiredPos x="0" y="2" z="-5" />
        <LinearKs value="10" />
        <DesiredRight x="1" y="0" z="0" />
        <DesiredUp x="0" y="1" z="0" />
        <DesiredForward x="0" y="0" z="1" />
        <angularKd value="0.5" />
    </Motor>
    <Sensor>
        <Name value="LookDown" />
        <Type value="raycast" />
        <References solid="CrateBody" />
        <Ray originx="100" originy="0" originz="0" directionx="0" directiony="50" directionz="0" />
        <ContactGroup value="2" />
    </Sensor>
</OpalBlueprint>
