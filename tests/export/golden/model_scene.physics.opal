<OpalBlueprint>
    <SimulatorInfo unitsPerMeter="1" />
    <Solid>
        <Name value="Apple" />
        <Offset>
            <Transform type="translate" x="50" y="6" z="0" />
            <Transform type="rotate" angle="-0" x="1" y="0" z="0" />
        </Offset>
        <Shape type="sphere">
            <Dimensions radius="1.73205" />
        </Shape>
    </Solid>
</OpalBlueprint>
